-- frames: 20
-- prefabs: tubes
-- The painting tools from a template: a stroke of injected mouse input becomes a tube the panel
-- counts, the panel's undo button removes it, the spline builder makes a tube per spline, and
-- every tool is found by its type name and added by name and by class.
local check = require("check")
local frames = require("frames")

local go, painter, panel, stats

local function mouse(x, y, held)
    return function()
        Engine.Input.mousePosition = Engine.Vector3(x, y, 0)
        Engine.Input.SetMouseButton(0, held)
    end
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/tubes/painter.prefab")
    check.truthy(go ~= nil, "the template loads")
    painter = go.transform:Find("Painter").gameObject:GetComponent("TubePainter")
    panel = go.transform:Find("Panel").gameObject:GetComponent("TubePainterUI")
    stats = go.transform:Find("Panel/Stats").gameObject:GetComponent("Text")
    check.truthy(painter ~= nil and panel ~= nil, "the painter and its panel are found by their type names")
    check.eq(painter.m_ShowDebugPoints, true, "the painter's field from the template")
    check.truthy(go.transform:Find("Demo").gameObject:GetComponent("TubePainterExample") ~= nil, "the driver is found")
    local counts = {}
    painter.OnTubeCountChanged:AddListener(function(count) counts[#counts + 1] = count end)
    frames.run({
        function() end,
        function()
            check.eq(go.transform:Find("Paths").gameObject:GetComponent("SplineTubeBuilder").TubeCount, 2,
                "a tube per spline")
            check.truthy(go.transform:Find("Paths/TubeMesh 1") ~= nil, "the second spline's tube object")
            check.eq(stats.text, "管道数量: 0\n绘制状态: 待机", "the panel's status before a stroke")
        end,
        mouse(500, 500, true),
        mouse(600, 560, true),
        function()
            check.eq(painter.IsPainting, true, "a stroke is being drawn")
            check.eq(stats.text, "管道数量: 1\n绘制状态: 绘制中", "the panel's status while drawing")
        end,
        mouse(700, 500, true),
        mouse(700, 500, false),
        -- The scripts' tick runs before the tools' updates: the release is seen one frame on.
        function() end,
        function()
            check.eq(painter.TubeCount, 1, "the stroke made a tube")
            check.truthy(go.transform:Find("Painter/Tube_0") ~= nil, "named by the count before it, under the painter")
            check.eq(stats.text, "管道数量: 1\n绘制状态: 待机", "the panel's status after the stroke")
            go.transform:Find("Panel/Undo").gameObject:GetComponent("Button"):Click()
        end,
        function()
            check.eq(painter.TubeCount, 0, "the panel's undo removed the tube")
            check.eq(table.concat(counts, ","), "1,0", "the count event heard by the script")
            for _, name in ipairs({ "TubePainter", "TubePainterExample", "TubePainterUI", "SplineTubeBuilder" }) do
                check.addable(name, _G[name])
            end
            check.done()
        end,
    })
end

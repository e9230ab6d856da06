-- frames: 12
-- prefabs: fx_scene
-- The glow masks and scene effects a template in a bundle places, and the lightning bolt by the
-- name the scripts use: its fields from the template, its bolt drawn into the line renderer, ends
-- set, paused and resumed; the spinner turning.
local check = require("check")
local frames = require("frames")

local function positions(line)
    local out = {}
    for i = 0, line.positionCount - 1 do out[#out + 1] = line:GetPosition(i) end
    return out
end

local function same(a, b)
    if #a ~= #b then return false end
    for i = 1, #a do
        if a[i].x ~= b[i].x or a[i].y ~= b[i].y or a[i].z ~= b[i].z then return false end
    end
    return true
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/fx_scene/scene.prefab")
    check.truthy(go ~= nil, "the template loads")
    local boltGo = go.transform:Find("Bolt").gameObject
    local bolt = boltGo:GetComponent("ChainLightning")
    check.truthy(bolt ~= nil, "the bolt is found by its type name")
    check.eq(bolt.Detail, 2, "Detail from the template")
    check.eq(bolt.Displacement, 10, "Displacement from the template")
    check.eq(bolt.offsetY, 1, "offsetY from the template")
    check.eq(bolt.mTarget.name, "To", "the target reference points into the tree")
    check.truthy(bolt.mLineRender ~= nil, "it draws into the line renderer on its object")
    check.addable("ChainLightning", Qolibs.ChainLightning)
    local line = boltGo:GetComponent("LineRenderer")
    local spinner = go.transform:Find("Spinner")
    local shape, yaw
    frames.run({
        function() end,
        function()
            check.eq(line.positionCount, 9, "10 halved three times before it falls below 2: 8 segments")
            check.eq(#bolt.mLinePosList, 9, "the point list the line copies")
            local first, last = line:GetPosition(0), line:GetPosition(8)
            check.eq(first.y, 1, "the start raised by offsetY")
            check.eq(last.x, 6, "the end at the target")
            bolt:Stop()
            check.eq(bolt.mBeStop, true, "stopped")
            shape = positions(line)
            yaw = spinner.eulerAngles.y
        end,
        function()
            check.truthy(same(positions(line), shape), "a stopped bolt keeps its shape")
            check.truthy(math.abs(spinner.eulerAngles.y - yaw - 100 / 60) < 1e-2, "the spinner turns 100 degrees a second")
            local a, b = Engine.GameObject("a"), Engine.GameObject("b")
            b.transform.position = Engine.Vector3(0, 0, 4)
            bolt:SetTrans(a.transform, b.transform)
            bolt.Displacement = 1
            bolt:Resume()
        end,
        function()
            check.eq(line.positionCount, 2, "below Detail: a straight line")
            local last = line:GetPosition(1)
            check.eq(last.z, 4, "to the new target")
            check.eq(last.y, 1, "raised as well")
            check.done()
        end,
    })
end

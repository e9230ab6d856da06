-- frames: 60
-- prefabs: scene
-- A turntable made from a template: RecruitDrag with its turned and pressed transforms, its
-- camera and its reset-speed curve (10 degrees a frame) turns under a mouse drag and springs back
-- along the curve when released, then raises its reset event and locks.
local check = require("check")
local E = Engine

local go, drag, cam
local resets, starts = 0, 0
local returning = {}

local function pointAt(x, y, z) E.Input.mousePosition = cam:WorldToScreenPoint(E.Vector3(x, y, z)) end
local function tableYaw()
    local y = drag.m_RotateTran.localEulerAngles.y
    return y > 180 and y - 360 or y
end

-- Each phase runs once, then waits frame by frame until its condition holds (at most 10 frames).
local phases = {
    { run = function()
          pointAt(0, 1, 3)
          E.Input.SetMouseButton(0, true)
      end,
      done = function() return drag.dragState == 1 end, what = "a press on the handle starts a drag" },
    { run = function() pointAt(3 * math.sin(math.rad(45)), 0, 3 * math.cos(math.rad(45))) end,
      done = function() return math.abs(drag.endAngle - 45) < 0.5 end, what = "the drag turns the table to 45" },
    { run = function() E.Input.SetMouseButton(0, false) end,
      done = function()
          if drag.dragState == 2 then table.insert(returning, drag.endAngle) end
          return drag.dragState == -1
      end,
      what = "the release springs the table back" },
}

local phase, waited = 1, 0
local tick = {}
function tick:update()
    local p = phases[phase]
    if p == nil then return end
    if waited == 0 then p.run() end
    waited = waited + 1
    if p.done() then
        phase, waited = phase + 1, 0
        if phase > #phases then
            check.eq(starts, 1, "the start event")
            check.eq(resets, 1, "the reset event")
            check.eq(drag.endAngle, 0, "back at the rest angle")
            check.truthy(math.abs(tableYaw()) < 1e-3, "the table is back at rest")
            -- 10 degrees a frame from about 45: about 35, 25, 15, 5, then home.
            check.eq(#returning >= 4, true, "the return takes several frames")
            for i = 2, #returning do
                check.truthy(math.abs((returning[i - 1] - returning[i]) - 10) < 1e-3, "each frame steps 10 degrees")
            end
            check.done()
        end
    elseif waited > 10 then
        check.truthy(false, p.what)
        phases = {}
        check.done()
    end
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/scene/turntable.prefab")
    check.truthy(go ~= nil, "the template loads")
    local floor = go.transform:Find("Floor").gameObject
    Qolibs.GoUtil.ChangeLayer(floor, "Drag_floor")
    floor:GetComponent("BoxCollider").size = E.Vector3(100, 0.1, 100)
    Qolibs.GoUtil.ChangeLayer(go.transform:Find("Handle").gameObject, "Ground")
    drag = go:GetComponent("RecruitDrag")
    cam = drag.m_RatcastCamera
    drag.StartEvent = function() starts = starts + 1 end
    drag.ResetEvent = function() resets = resets + 1 end
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end

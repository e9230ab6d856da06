-- frames: 45
-- ZmTools.TimeTool by name without a main camera: it lands on "[LAUNCH]", and a delayed call
-- fires after its seconds of game time (fixed steps of 1/60 s) with the values it was given.
local check = require("check")

local frames = 0
local firedAt = nil
local tick = {}

function tick:update()
    frames = frames + 1
    if frames == 40 then
        check.truthy(firedAt ~= nil and firedAt >= 29 and firedAt <= 31,
            "0.5 s of game time is 30 frames (fired after " .. tostring(firedAt) .. ")")
        check.done()
    end
end

function main()
    -- A camera that is not the main one: its object lacks the tag.
    local other = Engine.GameObject("OtherCamera")
    Qolibs.GoUtil.AddComponent(other, "Camera")
    check.eq(other.tag, "Untagged", "objects start untagged")
    local tool = ZmTools.TimeTool.Instance
    check.eq(tool.gameObject.name, "[LAUNCH]", "without a main camera the tool is on [LAUNCH]")
    check.truthy(tool == ZmTools.TimeTool.Instance, "the instance is kept")
    ZmTools.TimeTool.delayCall(0.5, function(text, number)
        firedAt = frames
        check.eq(text, "a", "the first value reaches the callback")
        check.eq(number, 7, "the second value reaches the callback")
    end, "a", 7)
    ZmTools.TimeTool.delayCall(0.1, nil)
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end

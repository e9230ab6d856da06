-- frames: 5
-- prefabs: ui_input
-- The event record of a long-press trigger made from a template, as a script keeps it: the copy
-- read in a handler still reads what was handled after the script dropped its own record and
-- Lua collected it, and a record the script sets stays with the trigger after the script's is
-- collected.
local check = require("check")
local frames = require("frames")

local trigger, kept

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    frames.run({
        function()
            trigger = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/ui_input/trigger.prefab"):GetComponent("LongPressOrClickEventTrigger")
            trigger.onClick:AddListener(function() kept = trigger.EventData end)
            local record = Engine.PointerEventData()
            record.position = Engine.Vector2(7, 8)
            trigger:OnPointerClick(record)
            record = nil
            collectgarbage()
            collectgarbage()
        end,
        function()
            check.truthy(kept ~= nil and kept.position.x == 7 and kept.position.y == 8, "the kept record reads what was handled")
            local record = Engine.PointerEventData()
            record.position = Engine.Vector2(3, 4)
            trigger.EventData = record
            record = nil
            collectgarbage()
            collectgarbage()
        end,
        function()
            check.truthy(trigger.EventData.position.x == 3 and trigger.EventData.position.y == 4,
                "the trigger keeps the record set")
            trigger.EventData = nil
            check.truthy(trigger.EventData == nil, "nil forgets it")
            check.done()
        end,
    })
end

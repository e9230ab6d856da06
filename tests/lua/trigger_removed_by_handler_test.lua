-- frames: 5
-- prefabs: ui_input
-- A long-press trigger made from a template whose own handler removes it, on press, release and
-- click: the removal is at once, the trigger touches nothing of itself afterwards (no pass-on,
-- no record cleared) and the client goes on.
local check = require("check")
local frames = require("frames")
local G = Qolibs.GoUtil

local made = {}

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    frames.run({
        function()
            for _, event in ipairs({ "onPointerDown", "onPointerUp", "onClick" }) do
                local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/ui_input/trigger.prefab")
                local trigger = go:GetComponent("LongPressOrClickEventTrigger")
                local heard = 0
                trigger[event]:AddListener(function()
                    heard = heard + 1
                    G.RemoveComponent(go, "LongPressOrClickEventTrigger")
                end)
                local record = Engine.PointerEventData()
                if event == "onPointerDown" then trigger:OnPointerDown(record)
                elseif event == "onPointerUp" then trigger:OnPointerUp(record)
                else trigger:OnPointerClick(record) end
                check.eq(heard, 1, event .. ": the handler ran once")
                check.truthy(G.IsCompNull(trigger), event .. ": the trigger is gone at once")
                made[#made + 1] = go
            end
        end,
        nil,
        function()
            for _, go in ipairs(made) do
                check.truthy(go:GetComponent("LongPressOrClickEventTrigger") == nil, go.name .. " keeps no trigger")
            end
            check.done()
        end,
    })
end

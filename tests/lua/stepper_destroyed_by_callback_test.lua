-- frames: 5
-- prefabs: ui_input
-- Both number steppers made from a template, each destroyed by its own callback while it reports
-- a typed value: the stepper is gone at once, it shows nothing more (the field keeps the typed
-- text) and the client goes on; its children's events stay quiet afterwards.
local check = require("check")
local frames = require("frames")
local G = Qolibs.GoUtil

local steppers = {}

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/ui_input/steppers.prefab")
    frames.run({
        function()
            for name, type in pairs({ Stepper = "QoNumberStepper", Hold = "QoNumberStepperLongPress" }) do
                local part = go.transform:Find(name).gameObject
                local stepper = part:GetComponent(type)
                local field = part.transform:Find("mTxtInput").gameObject:GetComponent("InputField")
                local calls = 0
                stepper:Init(10, 1, 1, -1, function()
                    calls = calls + 1
                    G.RemoveComponent(part, type)
                end, {})
                field:ActivateInputField()
                field.text = "7"
                field:DeactivateInputField()
                check.eq(calls, 1, type .. ": the callback ran once")
                check.truthy(G.IsCompNull(stepper), type .. ": the stepper is gone at once")
                check.eq(field.text, "7", type .. ": the typed text stays as it was")
                steppers[name] = { part = part, field = field, calls = function() return calls end }
            end
        end,
        function()
            for name, s in pairs(steppers) do
                s.part.transform:Find("mBtnRR").gameObject:GetComponent("Button"):Click()
                s.field.text = "3"
                check.eq(s.calls(), 1, name .. ": its children no longer reach it")
            end
        end,
        function() check.done() end,
    })
end

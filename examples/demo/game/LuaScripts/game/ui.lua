-- The demo's interface from a template: two buttons, a stepper and a progress bar on one canvas,
-- driven by injected mouse input, a press one frame and its release the next, once the hero's
-- scripted click is over (both drive the one mouse). What each click did is printed as the event
-- system hears it.
local ui = {}

local hero = require("game.hero")

local Debuger = Qolibs.Debuger
local Input = Engine.Input

local root
local clicks = {}
local frame = 0

-- Screen points of the template's places (the overlay canvas covers the 1920 x 1080 screen).
local PLAY = {660, 840}
local QUIT = {1260, 840}
local PLUS = {1070, 640}

local function on(path, name)
    root.transform:Find(path).gameObject:GetComponent("Button").onClick:AddListener(function()
        Debuger.Log("demo ui: clicked " .. name)
    end)
end

function ui.run()
    root = Qolibs.ResMgr.Ins:LoadGO("arts/demo/ui.prefab")
    if not root then
        Debuger.Log("demo ui: no interface template")
        return
    end
    on("Play", "Play")
    on("Quit", "Quit")
    local stepper = root.transform:Find("Count").gameObject:GetComponent("QoNumberStepper")
    stepper:SetLuaCall(function(...)
        Debuger.Log("demo ui: stepper now " .. stepper.CurrCount)
    end, nil)
    local bar = root.transform:Find("Health").gameObject:GetComponent("ProgressBar")
    bar:SetValue(3, 4, false, false, false, 0)
    Debuger.Log("demo ui: health bar at " .. bar:getCurVal() .. " of 4")
    clicks = {PLAY, PLUS, QUIT}
end

-- Called every frame: presses on odd frames, releases on even ones, until every click is done.
function ui.step()
    if not root or #clicks == 0 or not hero.clicked then return end
    frame = frame + 1
    if frame % 2 == 1 then
        local at = clicks[1]
        Input.mousePosition = Engine.Vector3(at[1], at[2], 0)
        Input.SetMouseButton(0, true)
    else
        Input.SetMouseButton(0, false)
        table.remove(clicks, 1)
    end
end

return ui

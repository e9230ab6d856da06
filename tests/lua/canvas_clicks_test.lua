-- frames: 24
-- prefabs: clicks
-- Clicks with injected mouse input through templates: two overlay canvases (the toolkit's raycaster
-- on the lower, the framework's on the upper) with three buttons, and two world-space canvases at
-- 50 and 80 units under one camera. Each click is heard on the button drawn on top.
local check = require("check")
local frames = require("frames")

local heard = {}
local function listen(go, path, name)
    go.transform:Find(path).gameObject:GetComponent("Button").onClick:AddListener(function()
        heard[#heard + 1] = name
    end)
end

local function press(x, y)
    return function()
        Engine.Input.mousePosition = Engine.Vector3(x, y, 0)
        Engine.Input.SetMouseButton(0, true)
    end
end
local function release() Engine.Input.SetMouseButton(0, false) end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local overlays = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/clicks/overlays.prefab")
    listen(overlays, "Lower/Left", "left")
    listen(overlays, "Lower/Wide", "wide")
    listen(overlays, "Upper/Middle", "middle")
    local worlds
    frames.run({
        press(360, 540), release,
        press(960, 540), release,
        press(1400, 540), release,
        -- The event system reads a frame's input after the scripts' tick: the release is heard
        -- one frame on.
        function() end,
        function()
            check.eq(table.concat(heard, ","), "left,middle,wide", "each overlay click on the button drawn on top")
            overlays:SetActive(false)
            heard = {}
            worlds = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/clicks/worlds.prefab")
            listen(worlds, "Far/Button", "far")
            listen(worlds, "Near/Button", "near")
        end,
        press(960, 540), release, function() end,
        function()
            check.eq(table.concat(heard, ","), "near", "the nearer world canvas takes the click")
            check.done()
        end,
    })
end

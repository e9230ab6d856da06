-- frames: 30
-- prefabs: fx_glitch
-- expect-error: GetRT: TargetCam is not set
-- The glitch, afterimage and motion components from a template in a bundle: the capture camera
-- its GetRT names draws into a target of its own from the first frame, one GetRT given no camera
-- says so and takes nothing, and a character moved by a script leaves afterimages and smears
-- while the stripe noise and the glitch parameters run beside them, frame after frame.
local check = require("check")
local frames = require("frames")
local E = Engine

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/fx_glitch/glitch.prefab")
    check.truthy(go ~= nil, "the template loads")
    local function camera(path) return go.transform:Find(path).gameObject:GetComponent("Camera") end
    local hero = go.transform:Find("Hero")
    check.eq(camera("Capture").targetTexture, nil, "no target before GetRT starts")
    local steps = { function() end }
    for i = 1, 20 do
        steps[#steps + 1] = function() hero.position = E.Vector3(i * 0.1, 0, 0) end
    end
    steps[#steps + 1] = function()
        check.truthy(camera("Capture").targetTexture ~= nil, "the capture camera draws into GetRT's target")
        check.eq(hero.childCount, 1, "afterimages live apart from the character")
        check.done()
    end
    frames.run(steps)
end

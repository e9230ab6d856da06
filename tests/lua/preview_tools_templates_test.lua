-- frames: 12
-- prefabs: preview
-- expect-error: 必须要9张图
-- The preview tools from a template: each found by its type name with its fields, the model
-- turner stepping on injected keys, the key image check's message, and every tool added by name
-- and by class.
local check = require("check")
local frames = require("frames")

local go, turner

local function key(name, held)
    return function() Engine.Input.SetKey(Engine.KeyCode[name], held) end
end

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/preview/preview.prefab")
    check.truthy(go ~= nil, "the template loads")
    turner = go.transform:Find("Model").gameObject:GetComponent("ObjRotate")
    check.eq(turner.state, 2, "the turner's state from the template")
    check.eq(turner.index, 4, "the turner's index from the template")
    check.eq(go.transform:Find("Shooter").gameObject:GetComponent("Screenshot").texName, "hero", "the file name prefix")
    local generator = go.transform:Find("Generator").gameObject:GetComponent("SsfGenerator")
    check.eq(generator.spread, 128, "the generator's spread")
    check.eq(generator:Check(), false, "no key images fail the check")
    check.truthy(math.abs(go.transform:Find("Orbit").gameObject:GetComponent("CameraTest").rotateSpeed - 0.2) < 1e-6,
        "the orbit speed")
    local showcase = go.transform:Find("Showcase").gameObject:GetComponent("MVShowHelp")
    check.eq(showcase.rotationSpeed, 2, "the showcase's orbit length")
    check.eq(showcase.timeSpeed, 0.25, "the showcase's slow motion")
    check.truthy(go.transform:Find("FightCamera").gameObject:GetComponent("PreviewFightAniCamera") ~= nil,
        "the fight camera holder is found")
    frames.run({
        key("S", true), key("S", false), key("D", true), key("D", false),
        function() end,
        function()
            check.eq(turner.state, 3, "S raised the state")
            check.eq(turner.index, 5, "D raised the index")
            for _, name in ipairs({ "ObjRotate", "Screenshot", "SsfGenerator", "CameraTest", "PreviewFightAniCamera", "MVShowHelp" }) do
                check.addable(name, _G[name])
            end
            check.done()
        end,
    })
end

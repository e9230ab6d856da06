-- frames: 6
-- prefabs: gpu_crowd
-- expect-error: Misshapen: MeshInstanceManager.renderCamera is no path of child names
-- The crowd component from a bundled template, with its camera reference. Scripts name no crowd
-- type, so the client's own checks are the witness: a template naming a type the client cannot
-- make, or a field value it cannot take, fails this run (see run_lua_test.sh); the misshapen
-- template's reference, a number, is refused with a warning and the template still loads. The
-- crowd then runs its frames with no groups yet.
local check = require("check")
local frames = require("frames")

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/gpu_crowd/crowd.prefab")
    check.truthy(go ~= nil, "the crowd template loads")
    check.truthy(go.transform:Find("Eye").gameObject:GetComponent("Camera") ~= nil, "the crowd's camera")
    local misshapen = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/gpu_crowd/misshapen.prefab")
    check.truthy(misshapen ~= nil, "a template with a misshapen reference still loads")
    frames.run({
        function() end,
        function() end,
        function()
            check.truthy(go.activeSelf, "the crowd ran its frames")
            check.done()
        end,
    })
end

-- frames: 6
-- prefabs: story_authoring
-- expect-error: Misshapen: AudioMonitor.MinEventWidth has a value of the wrong kind
-- The lip-sync and story-settings authoring components from bundled templates. Scripts name none
-- of them, so the client's own checks are the witness: a template naming a type the client cannot
-- make, or a field value it cannot take, fails this run (see run_lua_test.sh), and the misshapen
-- template shows the monitor's fields are read from the bundle. The authoring scene then runs a
-- few frames with the monitor idle and the settings holder live.
local check = require("check")
local frames = require("frames")

function main()
    Qolibs.Game.Instance:OtherSetting("Cn", function() end)
    local go = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/story_authoring/authoring.prefab")
    check.truthy(go ~= nil, "the authoring template loads")
    check.truthy(go.transform:Find("Voice").gameObject:GetComponent("AudioSource") ~= nil, "the monitored source")
    check.truthy(go.transform:Find("Collector") ~= nil, "the collector's object")
    local misshapen = Qolibs.ResMgr.Ins:LoadGO("arts/prefabs/story_authoring/misshapen.prefab")
    check.truthy(misshapen ~= nil, "a template with a misshapen field still loads")
    frames.run({
        function() end,
        function() end,
        function()
            check.truthy(go.activeSelf, "the authoring scene ran its frames")
            check.done()
        end,
    })
end

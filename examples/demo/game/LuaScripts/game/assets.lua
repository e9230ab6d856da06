-- The demo's asset road: the launch's OtherSetting builds the bundle loader, then the scripts
-- load a text and an object template from the demo bundle through ResMgr.
local assets = {}

local Debuger = Qolibs.Debuger

function assets.run()
    Qolibs.Game.Instance:OtherSetting("Demo", function(ok)
        Debuger.Log("demo: OtherSetting answered " .. tostring(ok))
    end)
    local mgr = Qolibs.ResMgr.Ins
    local greeting = mgr:Load("arts/demo/greeting.txt")
    Debuger.Log("demo: loaded text: " .. (greeting and greeting.text or "nothing"))
    local banner = mgr:LoadGO("arts/demo/banner.prefab")
    Debuger.Log("demo: instantiated template: " .. (banner and banner.name or "nothing"))
    Debuger.Log("demo: filtered chat: " .. Qolibs.FilterWordMgr.Instance:Filter("oh heck"))
    require("game.list").run()
end

return assets

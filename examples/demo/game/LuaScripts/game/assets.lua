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
    if banner then
        -- Under a parent turned a quarter about Y, the banner's local +X points along world -Z.
        local q = Qolibs.TransQuick.Ins
        local stage = Engine.GameObject("Stage").transform
        q:Pos(stage, 10, 0, 0)
        q:SetRotation(stage, 0, 90, 0)
        q:SetParentOrg01(banner, stage)
        q:LPos(banner.transform, 2, 0, 0)
        local p = banner.transform.position
        Debuger.Log(string.format("demo: banner under a turned parent at (%.1f, %.1f, %.1f)", p.x, p.y, p.z))
    end
    Debuger.Log("demo: filtered chat: " .. Qolibs.FilterWordMgr.Instance:Filter("oh heck"))
    require("game.list").run()
    require("game.hero").run()
end

return assets

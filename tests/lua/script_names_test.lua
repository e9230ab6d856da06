-- frames: 5
-- The names the scripts reach, spelt as registered; a misspelt member must fail.
local check = require("check")

function main()
    local Q = Qolibs
    check.eq(Q.LogLevel.All, 0, "LogLevel.All")
    check.eq(Q.LogLevel.Warning, 4, "LogLevel.Warning")
    check.eq(Q.LogLevel.Error, 5, "LogLevel.Error")
    check.fails(function() return Q.LogLevel.Warn end, "Warn", "a misspelt enum value fails")

    check.eq(Q.Debuger.LogTypeNames[5], "Warning", "Debuger.LogTypeNames is readable")
    Q.Debuger.Log("names: plain {0} braces stay")
    Q.Debuger.Log("names: {0} and {1}", "x", 2)
    Q.Debuger.Warning("names: a warning")
    Q.Debuger.LogLua("names: lua line", Q.LogLevel.Debug, nil)
    Q.Debuger.LogLua("names: lua line by name", "Info", nil)
    Q.Debuger.Assert(true)
    Q.Debuger.Assert(true, "never raised")
    check.fails(function() Q.Debuger.Assert(false, "boom {0}", 7) end, "Assert Failed! boom 7", "Assert raises its text")
    check.fails(function() Q.Debuger.Lgo("x") end, "Lgo", "a misspelt static member fails")

    local P = Q.PathUtil
    check.eq(P.PathPrefix, "file://", "PathUtil.PathPrefix")
    check.eq(P.GetPersistentAssetsWPath(""), P.PersistentWPath .. "/GameRes", "GetPersistentAssetsWPath of empty")
    check.eq(P.GetPersistentAssetsRPath("/a/b.txt"), P.GetPersistentAssetsRPath("a/b.txt"), "leading slashes")
    check.eq(P.GetStreamingAssetsPath("", false), P.StreamingPath, "GetStreamingAssetsPath of empty")
    check.eq(P.GetPathAppendHash("ui/a.png", "abc"), "ui/a(HASH-abc).png", "GetPathAppendHash")
    check.eq(P.GetPathRemoveHash("ui/a(HASH-abc).png"), "ui/a.png", "GetPathRemoveHash")
    check.eq(P.GetPathHasHash("ui/a(HASH-abc).png"), true, "GetPathHasHash")
    check.eq(P.GetWebRequestPath("x/y"), "x/y", "GetWebRequestPath on desktop")
    check.truthy(P.DataPath ~= nil and P.StreamingPathByFileLoad ~= nil, "DataPath and StreamingPathByFileLoad")
    check.truthy(P.GetZipPersistentAssetsRPath("a"):find("/ZipGameRes/a", 1, true), "GetZipPersistentAssetsRPath")
    check.truthy(P.GetZipPersistentAssetsWPath("a"):find("/ZipGameRes/a", 1, true), "GetZipPersistentAssetsWPath")
    check.eq(P.GetExistFullPath("nothing/here.txt"), "", "GetExistFullPath of a missing file")

    local sn = Q.SnMgr.Instance
    local first = sn:GetSn()
    check.eq(sn:GetSn(), first + 1, "SnMgr counts up")
    sn:DisposeSn(first)

    local loop = Q.LoopBehaviour.Instance
    check.truthy(loop ~= nil, "LoopBehaviour.Instance is installed")
    check.eq(loop:GetUpdateCount(), loop:GetLoopTimerCount(), "both counts agree")
    check.fails(function() return loop:GetUpdateCont() end, "GetUpdateCont", "a misspelt method fails")

    local tick = Q.LuaLoopTick.Instance
    tick:SetLuaTable(nil)
    tick:ClearAll()

    check.eq(Q.LanguageMgr.Instance:GetLanuage(), "zh", "the default language is set at start-up")

    local bytes = Q.FileProxy.Load(Q.PathUtil.GetStreamingAssetsPath("LuaScripts/check.lua", false))
    check.truthy(#bytes > 0 and bytes:find("LUA-TEST-DONE", 1, true), "FileProxy.Load reads a plain file")
    check.eq(Q.FileProxy.DecryptBytes(""), "", "DecryptBytes of empty")
    check.truthy(Q.FileProxy.GetFileList(Q.PathUtil.StreamingPath .. "/LuaScripts", "lua") ~= nil, "GetFileList")
    check.eq(Q.FileProxy.GetFileList(Q.PathUtil.StreamingPath .. "/nope", "lua"), nil, "GetFileList of a missing folder")

    local game = Q.Game.Instance
    check.eq(Q.Game.IsRunning, true, "Game.IsRunning")
    check.eq(game.DefaultLanguage, "zh", "Game.DefaultLanguage")
    check.eq(game.IsRunUpdate, true, "Game.IsRunUpdate")
    check.eq(game.TestReleaseModel, false, "Game.TestReleaseModel")
    check.eq(game.IsLoadAB, false, "Game.IsLoadAB")
    check.eq(game.UsePlatform, 0, "Game.UsePlatform")
    check.eq(game.RealTimeUpdateCanvasSize, false, "Game.RealTimeUpdateCanvasSize")
    check.fails(function() return game.DefaultLanguag end, "DefaultLanguag", "a misspelt property fails")
    check.done()
end

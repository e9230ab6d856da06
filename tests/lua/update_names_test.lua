-- frames: 3000
-- expect-error: server_VersionFileList.b
-- The update road's script-facing names, each called by name, without a content server.
local check = require("check")

local R = Qolibs.ResDownLoadManager.Instance
local F = Qolibs.FileVersionManager.Instance
local D = Qolibs.DownloadManager.Instance
local S = Qolibs.UpdateState

local reports = {}
local handler = {}
function handler.onResStateHandler(state, ...)
    local parts = { tostring(state) }
    for _, v in ipairs({ ... }) do table.insert(parts, tostring(v)) end
    table.insert(reports, table.concat(parts, ","))
end

local function expectReports(expected, what)
    check.eq(table.concat(reports, " "), expected, what)
    reports = {}
end

local differenceDone = false
local tick = { frames = 0 }
function tick:update()
    self.frames = self.frames + 1
    if self.over then return end
    -- The background worker needs real time, which fixed-step frames do not take.
    local start = os.clock()
    while os.clock() - start < 0.001 do end
    if differenceDone or self.frames == 2000 then
        self.over = true
        check.truthy(differenceDone, "CreateDifferenceList calls back on a later frame")
        check.done()
    end
end

function main()
    local rolledBack
    F:DelStartUpMatchSign(function(ok) rolledBack = ok end)
    check.eq(rolledBack, true, "without a persistent client list the start-up rollback has nothing to do")
    Qolibs.ResDownLoadHandler.LuaHandler = handler
    check.eq(Qolibs.ResDownLoadHandler.LuaHandler, handler, "the handler table reads back")
    Qolibs.ResDownLoadHandler.SetState(S.Finished, 1, "x")
    expectReports("10,1,x", "SetState passes the state and its arguments")

    check.eq(R.IsPrintLog, false, "IsPrintLog starts off")
    check.eq(R.IsNeedLoginSdk, true, "IsNeedLoginSdk starts on")
    R.IsNeedLoginSdk = false
    check.eq(R.IsNeedLoginSdk, false, "IsNeedLoginSdk is stored")
    check.eq(R.IsNeedRunUpdate, Qolibs.Game.Instance.IsRunUpdate, "the launch's manager step wrote its update flag")
    R.IsNeedRunUpdate = not R.IsNeedRunUpdate
    check.eq(R.IsNeedRunUpdate, not Qolibs.Game.Instance.IsRunUpdate, "IsNeedRunUpdate is stored")
    R.ResCdnUrl = "http://127.0.0.1:9/"
    check.eq(R.ResCdnUrl, "http://127.0.0.1:9/", "ResCdnUrl is stored")
    R.AppVersion = 7
    check.eq(R.AppVersion, 7, "AppVersion is stored")
    R:SetThreadCount(5)
    check.eq(D.MAX_THREAD_COUNT, 5, "SetThreadCount sets the downloader's worker limit")
    R:SetThreadCount(0)
    check.eq(D.MAX_THREAD_COUNT, 20, "0 means 20")
    R:SetThreadCount(3)
    R:SetThreadCount()
    check.eq(D.MAX_THREAD_COUNT, 20, "so does no argument")
    R:SetFrequencyRatio(1)
    R:SetFrequencyRatio()

    R:Init()
    expectReports("0,0 0,1", "Init reports its start and its end")
    check.eq(Qolibs.ResDownLoadManager.GetStreamVersionContent(), "", "no packaged version file")
    check.eq(Qolibs.ResDownLoadManager.GetPersistentVersionContent(), "", "no persistent version file")
    check.eq(R:GetStreamVersion(), -1, "no package version")
    R:StartReadLocalVersion()
    expectReports("1,0 1,2", "no usable local version")
    R:CompareVersion()
    expectReports("3,0 3,3", "two unread versions compare as the latest")
    R:StartReadFileList(false)
    expectReports("4,0", "no server version: no file-list step")
    R:ReadyDownloadList(0, 0, { 3, 5 })
    expectReports("7,3,5", "nothing to fetch succeeds at once")
    R:ReadyDownloadList(0, 0, 3, 5)
    expectReports("7,3,5", "the modules may follow as arguments, and may be requested again")
    check.eq(R:IsModuleAssetsDownloading({ 3 }), false, "no open request")
    check.eq(R:CancelDownloadingModuleAssets(3, false), true, "cancelling an idle module")
    check.eq(R:CancelAllDownloadingAssets(false), true, "cancelling nothing")
    check.eq(R:MoveDownloadAssets(3), true, "moving a module with nothing staged")
    check.eq(R:DelDownloadedModuleAssets(3), true, "removing a module that is not downloading")
    R:SaveVersion()
    expectReports("9 10", "SaveVersion begins and finishes")
    check.truthy(Qolibs.ResDownLoadManager.GetDownLoadDir():find("GameRes/DownLoad$"), "the staging area")
    check.truthy(Qolibs.ResDownLoadManager.GetDownLoadDir(3):find("GameRes/DownLoad/3$"), "a module's staging folder")
    local cleaned = false
    R:CleanGameRes(function() cleaned = true end)
    check.truthy(cleaned, "CleanGameRes calls back")
    R:CleanGameRes()
    R:Tick(0)

    F:SetClientVersionJsonData('{"packageVersion":"1002003"}')
    F:SetServerVersionJsonData('{"packageVersion":1003000}')
    check.eq(F:GetClientVersionValue("packageVersion"), "1002003", "a client value")
    check.eq(F:GetServerVersionValue("packageVersion"), "1003000", "a server number as text")
    F:SetClientVersionValue("isNeedLoadZip", "1")
    F:SetServerVersionValue("isNeedLoadZip", "0")
    check.eq(F:GetClientVersionValue("isNeedLoadZip"), "1", "a value set")
    F.ClientVersion.Version = 1002003
    F.ServerVersion.Version = 1003000
    check.eq(F.ClientVersion.MidVer, 2, "the parts of a code")
    check.eq(F.ClientVersion:ToString(), "1.2.3", "a code as text")
    check.eq(F:GetVersionState(), Qolibs.VersionState.ModuleUpdate, "a newer minor version is a module update")
    check.eq(Qolibs.FileVersionManager.GetClientVersion(), "1.2.3", "the client version as text")
    check.eq(Qolibs.FileVersionManager.GetServerVersion(), "1.3.0", "the server version as text")
    check.eq(Qolibs.FileVersionManager.GetVersionStr(10000015), "10.0.15", "GetVersionStr")
    check.eq(Qolibs.FileVersionManager.GetServerVersionJsonName(), "server_version.json", "the staged version file")
    check.eq(Qolibs.FileVersionManager.GetServerFileListName(), "server_VersionFileList.b", "the staged file list")
    check.eq(Qolibs.FileVersionManager.GetKbByByteLength(1025), 2, "KB round up")
    check.eq(F:GetModuleAssetsCount({ 99 }), -1, "no fetch list")
    check.eq(F:GetModuleAssetsSize({ 99 }), 0, "nothing to fetch")
    check.eq(F:GetExistSize("none"), 0, "nothing present")
    check.eq(F:IsSameAsServer(0, "x"), true, "two empty lists agree")
    local path = Qolibs.PathUtil.GetPersistentAssetsWPath("check/version.json")
    F:SaveClientVersionDicToFile(path)
    F:SaveServerVersionDicToFile(path)
    F:UpdateClientFileConfig(4)
    F:DelClientFileConfig(4)
    F:SaveClientVersionFileListToFile()
    F:AddZipListToClientDic({ ["a/z.lua"] = { Name = "a/z.lua", TotalSize = 3, CheckMd5 = "c", FileMd5 = "f",
        FileType = 1, ModuleType = 4, ZipName = "p.zip", IsCoreRes = true } })
    local entry = F:GetClientFileListDic()["a/z.lua"]
    check.eq(entry and entry.ZipName, "p.zip", "a zip list's entry joins the client list")
    check.eq(entry and entry.IsCoreRes, true, "... with its members")
    check.eq(next(F:GetServerFileListDic()), nil, "no server list read")
    check.eq(#F:GetDownLoadFileList({ 4 }), 0, "nothing to fetch for a module without differences")
    check.eq(F:IsVersionNeedCheck(entry), true, "every entry takes part in the comparison")
    F:AddZipListToClientDic(nil)
    local listed
    F:CreateFileListDic(function(ok) listed = ok end)
    F:Clear()
    check.eq(F.ClientVersion.Version, 0, "Clear resets the codes")
    F:CreateDifferenceList(function() differenceDone = true end)

    check.eq(D.FORCE_ONE_READ_SIZE, 0, "FORCE_ONE_READ_SIZE starts at 0")
    D.FORCE_ONE_READ_SIZE = 0
    D.IsPrintLog = false
    D.ThreadLimitSpeed = 100
    check.eq(D.ThreadLimitSpeed, 0, "without workers the share is unbounded")
    check.eq(D:GetRunThreadCount(), 0, "no worker")
    check.eq(D:GetDownLoadKbSzie(true), 0, "nothing received")
    check.eq(type(D:CheckNetworkActive()), "boolean", "CheckNetworkActive")
    D:UpdateException(0.1)
    check.eq(D:StopDownload(-1), true, "stopping everything with no worker")
    check.eq(D:StopDownload(3), true, "stopping a module")
    D:StopDownloadExit()
    D:Tick(0)
    D.ThreadLimitSpeed = 0

    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end

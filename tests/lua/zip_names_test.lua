-- frames: 600
-- The zip update's script-facing names, each called by name, without a content server: the
-- answers before any Init, and an Init that finds packages not wanted.
local check = require("check")

local Z = Qolibs.ZipDownLoadManager.Instance
local State = Qolibs.ZipDownLoadManager.ZipDownloadState
local E = Qolibs.ZipErrorCode

check.eq(Qolibs.ZipDownLoadManager.Instance, Z, "one manager")
check.eq(Z:GetState(), State.Uninitialized, "a new manager is uninitialised")
check.eq(E.StateNotRsynced, -130, "the codes are there by name")
check.eq(Z.MAX_DOWNLOAD_TASK, 20, "20 downloads at once")
check.eq(Z.MAX_UNZIP_TASK, 30, "30 unzips at once")
check.eq(Z.MAX_VALIDATION_TASK, 5, "5 validations at once")
check.eq(Qolibs.ZipDownLoadManager.MAX_ERROR_MISSION, 10, "ten errors end a run")
check.eq(Qolibs.ZipDownLoadManager.ERROR_MISSION_TIMEOUT, 25, "the error timer runs 25 s")
Qolibs.ZipDownLoadManager.MAX_THREADS = 150
check.eq(Qolibs.ZipDownLoadManager.MAX_THREADS, 150, "the CPU task limit is handed on")
Qolibs.ZipDownLoadManager.MAX_THREADS = 0
check.eq(Qolibs.ZipDownLoadManager.MAX_THREADS, 150, "a limit of 0 is ignored")
Z.TestCode = true
check.eq(Z.TestCode, true, "the trace switch")
Z.TestCode = false
check.eq(Z.SubZipCdnUrl, "", "no package address before Init")
check.eq(next(Z.SubZipFileList), nil, "no package file list before Init")
check.eq(next(Z.versionFileList), nil, "no client file list before Init")
check.eq(Z:GetZipSize(), -1, "no size before a record was read")
check.eq(Z:GetZipNeedFreeSize(), 0, "no space needed while uninitialised")
check.truthy(Z:GetGameResPath("a/b.txt"):find("/GameRes/a/b.txt", 1, true), "a live content path")
check.truthy(Z:GetZipGameResPath("p.zip"):find("/ZipGameRes/p.zip", 1, true), "a zip flow path")
check.eq(Z:GetIsNeedCheckZip(), false, "packages are not wanted without version data")

local answers = {}
Z:RsyncZipDifferentFileData(function(code) table.insert(answers, "rsync " .. code) end)
Z:StartDownloadZip(nil, nil, function(code) table.insert(answers, "start " .. code) end)
check.eq(table.concat(answers, ", "), "rsync -110, start -130", "the file-list sync and the run refuse before Init")
check.eq(Z:GetState(), State.Uninitialized, "and change nothing")
check.eq(Z:StopDownloadZip(), true, "a stop outside a run does nothing")
Z:Tick(0.016)

Z:DelMatchSign()
check.eq(Z:IsHasMatchSign(), false, "no core download is marked")
local deleted = false
Z:DelZipResources(3, function() deleted = true end)
check.truthy(deleted, "an unknown delete type still calls back")

function main()
    local tick = { frames = 0 }
    local rolledBack, initCode = false, nil
    Z:DelStartUpMatchSign(function() rolledBack = true end)
    function tick:update()
        self.frames = self.frames + 1
        if self.done then return end
        -- The rollback's file work runs on threads, which fixed-step frames give no real time.
        local start = os.clock()
        while os.clock() - start < 0.002 do end
        if rolledBack and initCode == nil and not self.initStarted then
            self.initStarted = true
            Z:Init(function(code) initCode = code end)
        end
        if initCode ~= nil and not self.done then
            self.done = true
            check.truthy(rolledBack, "the start-up rollback calls back")
            check.eq(initCode, 1, "Init reports that packages are not wanted")
            check.eq(Z:GetState(), State.Uninitialized, "and leaves the state")
            check.done()
        end
    end
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end

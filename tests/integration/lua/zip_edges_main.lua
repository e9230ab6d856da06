-- The zip update's edges, one per run (config.case):
--   "init"     Init's own report (config.expect) on a broken sub-zip record
--   "reinit"   a second Init while a run downloads: the old run never reports again, and a new
--              run succeeds
--   "restore"  StopDownloadZip while the resume pass runs stops it
local check = require("check")
local driver = require("update_driver")
local zip = require("zip_driver")
local config = require("update_config")
local Z = Qolibs.ZipDownLoadManager.Instance
local State = Qolibs.ZipDownLoadManager.ZipDownloadState

local function done(text)
    driver.over = true
    print("EDGE " .. text)
    check.done()
end

local oldRunReports = 0
local waitFrames

function main()
    driver.beforeDifferences = function(continue)
        Z:Init(function(code)
            if config.case == "init" then return done("init " .. code) end
            check.eq(code, 0, "Init reported 0")
            continue()
        end)
    end
    driver.onFrame = function()
        if waitFrames then
            waitFrames = waitFrames - 1
            if waitFrames == 0 then
                check.eq(oldRunReports, 0, "the superseded run reported nothing more")
                done("quiet")
            end
            return
        end
        if config.case == "reinit" and zip.phase == "old" then
            for _, p in ipairs(zip.progress) do
                if p.stage == 5 and p.doneKb > 0 then
                    zip.phase = "new"
                    Z:Init(function(code)
                        check.eq(code, 0, "the second Init reported 0")
                        zip.progress = {}
                        zip.start(function(kind, code2)
                            check.eq(oldRunReports, 0, "the superseded run reported nothing more")
                            done("reinit " .. kind .. " " .. code2)
                        end)
                    end)
                    return
                end
            end
        elseif config.case == "restore" and zip.phase == "old" and Z:GetState() == State.Restore then
            zip.phase = "stopping"
        end
        if zip.phase == "stopping" then
            -- False while a download of the pass still runs; the state stays until the stop holds.
            if Z:StopDownloadZip() then
                zip.phase = "stopped"
                check.eq(Z:GetState(), State.Uninitialized, "a stop during the resume pass leaves the manager uninitialised")
                waitFrames = 300
            else
                check.eq(Z:GetState(), State.Restore, "a stop that waits for a download keeps the state")
            end
        end
    end
    driver.run(config.cdn, config.modules, function(state)
        driver.over = false
        zip.phase = "old"
        Z:StartDownloadZip(function(stage, d, t, dk, tk)
            if zip.phase ~= "old" then oldRunReports = oldRunReports + 1 end
            table.insert(zip.progress, { stage = stage, doneKb = dk })
        end, function() if zip.phase ~= "old" then oldRunReports = oldRunReports + 1 end end,
           function() if zip.phase ~= "old" then oldRunReports = oldRunReports + 1 end end)
    end)
end

-- The loose-file and the zip update running at once to their ends. With config.midMove, a second
-- module is asked for and the zip file lists are synchronised again while the first module's
-- files are being moved into place. Prints "BOTH-END" once both flows have ended.
local check = require("check")
local driver = require("update_driver")
local zip = require("zip_driver")
local config = require("update_config")
local R = Qolibs.ResDownLoadManager.Instance
local Z = Qolibs.ZipDownLoadManager.Instance
local S = Qolibs.UpdateState

local looseEnd, zipEnd, secondDone
local asked = false

local function over()
    if not looseEnd or not zipEnd or (config.midMove and not secondDone) then return end
    driver.over = true
    check.eq(looseEnd, S.Finished, "the loose-file update finished")
    check.eq(zip.init, 0, "Init reported 0")
    check.eq(zip.rsync, 0, "the file-list sync reported 0")
    check.eq(zipEnd, "success:0", "the zip run succeeded")
    print("BOTH-END")
    check.done()
end

function main()
    driver.beforeDifferences = zip.alongside(function(kind, code)
        zipEnd = kind .. ":" .. code
        over()
    end)
    driver.onFrame = function()
        if not config.midMove then return end
        for _, r in ipairs(driver.reports) do
            if not asked and r.state == S.DownloadFilesMove and r.args[1] == config.modules[1] then
                asked = true
                print("BOTH-MID-MOVE moved " .. tostring(r.args[2]) .. " of " .. tostring(r.args[3]))
                R:ReadyDownloadList(0, 0, { config.second })
                Z:RsyncZipDifferentFileData(function(rsync) check.eq(rsync, 0, "the sync during the move reported 0") end)
            end
            if r.state == S.DownloadFilesSuc and r.args[1] == config.second then secondDone = true end
        end
        over()
    end
    driver.run(config.cdn, config.modules, function(state)
        looseEnd = state
        driver.over = false
        over()
    end)
end

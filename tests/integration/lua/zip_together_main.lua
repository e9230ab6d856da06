-- A loose-file and a zip download at once through the one downloader; once both have moved,
-- one flow is stopped (config.stop: "zip" or "loose") and the other must still finish.
local check = require("check")
local driver = require("update_driver")
local zip = require("zip_driver")
local config = require("update_config")
local R = Qolibs.ResDownLoadManager.Instance
local Z = Qolibs.ZipDownLoadManager.Instance
local State = Qolibs.ZipDownLoadManager.ZipDownloadState

local looseEnd, zipEnd, stopped
local looseBytes = 0

local function over()
    if config.stop == "zip" and not looseEnd then return end
    if config.stop == "loose" and not zipEnd then return end
    driver.over = true
    check.eq(zip.init, 0, "Init reported 0")
    if config.stop == "zip" then
        check.eq(looseEnd, Qolibs.UpdateState.Finished, "the loose-file update finished after the zip stop")
        check.eq(zipEnd, nil, "the stopped zip run reported no end")
        check.eq(Z:GetState(), State.Uninitialized, "the stopped zip update is uninitialised")
    else
        check.eq(zipEnd, "success:0", "the zip run finished after the loose-file stop")
        check.truthy(looseEnd ~= Qolibs.UpdateState.Finished, "the stopped loose-file update did not finish")
    end
    print("TOGETHER-DONE")
    check.done()
end

local function tryStop()
    if stopped then return end
    if config.stop == "zip" then
        if Z:StopDownloadZip() then stopped = true end
    else
        R:CancelAllDownloadingAssets(false)
        stopped = true
        looseEnd = looseEnd or "cancelled"
    end
    if stopped then print("TOGETHER-STOPPED " .. config.stop) end
end

function main()
    driver.beforeDifferences = zip.alongside(function(kind, code)
        zipEnd = kind .. ":" .. code
        over()
    end)
    driver.onFrame = function()
        -- Stop once both flows have received bytes.
        local zipMoved = false
        for _, p in ipairs(zip.progress) do if p.stage == 5 and p.doneKb > 0 then zipMoved = true end end
        local looseMoved = false
        for _, r in ipairs(driver.reports) do
            if r.state == Qolibs.UpdateState.DownloadFiles and (r.args[4] or 0) > 0 then looseMoved = true end
        end
        if zipMoved and looseMoved then tryStop() end
        if stopped then over() end
    end
    driver.run(config.cdn, config.modules, function(state)
        looseEnd = looseEnd or state
        driver.over = false
        over()
    end)
end

-- The loose-file update's edges, one after another on the same client, against the fault server:
-- a request already open, a file that fails for good beside one that completes, ten errors in a
-- row, a request resumed from what the failed one staged, cancelling open requests, the local
-- zip flag kept by SaveVersion, and the login check's silent server-version step.
local check = require("check")
local driver = require("update_driver")
local config = require("update_config")
local S = Qolibs.UpdateState
local R = Qolibs.ResDownLoadManager.Instance
local F = Qolibs.FileVersionManager.Instance

local seen = 0  -- reports already looked at
local function newReports()
    local list = {}
    for i = seen + 1, #driver.reports do table.insert(list, driver.text(driver.reports[i])) end
    seen = #driver.reports
    return list
end
local function has(list, text)
    for _, t in ipairs(list) do if t == text then return true end end
    return false
end
local function count(list, prefix)
    local n = 0
    for _, t in ipairs(list) do if t:sub(1, #prefix) == prefix then n = n + 1 end end
    return n
end

local steps = {}
local current, waited, collected = 1, 0, {}
-- A step runs its action once its condition holds for the reports that came since the last
-- step, or, with `frames`, once that many frames have passed.
local function on(condition, action, frames)
    table.insert(steps, { condition = condition, action = action, frames = frames })
end

-- The flow up to the differences, then the edges.
on(function(r) return has(r, "4:6") end, function()
    F:CreateDifferenceList(function()
        R.ResCdnUrl = config.cdn .. "404:a(/"
        R:ReadyDownloadList(0, 0, { 3 })
        check.truthy(R:IsModuleAssetsDownloading({ 3 }), "the module's request is open")
        local before = #driver.reports
        R:ReadyDownloadList(0, 0, { 3 })
        check.eq(#driver.reports, before, "asking again for an open module makes no report")
    end)
end)
on(function(r) return has(r, "8:3") end, function(r)
    check.eq(count(r, "7:"), 0, "a request with a file failed for good does not succeed")
    check.truthy(not R:IsModuleAssetsDownloading({ 3 }), "the failed request is closed")
    R.ResCdnUrl = config.cdn .. "404/"
    R:ReadyDownloadList(0, 0, { 5, 7 })
end)
on(function(r) return has(r, "8:5,7") end, function(r)
    R.ResCdnUrl = config.cdn .. "ok/"
    R:ReadyDownloadList(0, 0, { 3 })
end)
on(function(r) return has(r, "7:3") end, function(r)
    check.eq(count(collected, "8:5,7"), 1, "a failed request reports once, whatever still arrives for it")
    R.ResCdnUrl = config.cdn .. "stall/"
    R:ReadyDownloadList(0, 0, { 5 })
    R:ReadyDownloadList(0, 0, { 7 })
    R:ReadyDownloadList(0, 0, { 9 })
    check.truthy(R:IsModuleAssetsDownloading({ 9 }), "three requests open")
    check.eq(R:CancelAllDownloadingAssets(false), true, "cancelling every open request")
    check.truthy(not R:IsModuleAssetsDownloading({ 5, 7, 9 }), "none is open any more")
end)
on(function(r) return false end, function(r)
    check.eq(#r, 0, "cancelled requests report nothing")
    R.ResCdnUrl = config.cdn .. "ok/"
    R:ReadyDownloadList(0, 0, { 5, 7, 9 })
end, 300)
on(function(r) return has(r, "7:9") end, function()
    F:SetClientVersionValue("isNeedLoadZip", "1")
    R:SaveVersion()
end)
on(function(r) return has(r, "10:") end, function()
    local saved = Qolibs.ResDownLoadManager.GetPersistentVersionContent()
    check.truthy(saved:find('"isNeedLoadZip":"1"', 1, true), "SaveVersion keeps the local zip flag")
    check.truthy(saved:find('"packageVersion":"1001000"', 1, true), "... in the server's version file")
    R.ResCdnUrl = config.cdn .. "ok/"
    R:StartReadCdnVersion(function(latest)
        check.eq(latest, true, "the login check hears that the client is the latest")
        check.eq(io.open(Qolibs.PathUtil.GetPersistentAssetsWPath("server_version.json")), nil,
            "the login check deletes the staged version file")
        check.eq(#newReports(), 0, "the login check makes no state report")
        driver.over = true
        check.done()
    end)
end)

driver.onFrame = function()
    local step = steps[current]
    if step == nil then return end
    local r = newReports()
    for _, t in ipairs(r) do table.insert(collected, t) end
    waited = waited + 1
    if step.condition(r) or (step.frames and waited >= step.frames) then
        current, waited = current + 1, 0
        step.action(r)
    elseif not step.frames and waited > 4000 then
        check.truthy(false, "step " .. current .. " came in time")
        driver.over = true
        check.done()
    end
end

function main()
    driver.manual = true
    driver.run(config.cdn .. "ok/", { 3 }, function() end)
end

-- Drives the loose-file update through its script-facing names and records every report with
-- the frame it came in. The tests run in fixed-step mode; each frame spends a few milliseconds
-- of real time until the run is over, so the transfers have real time to happen in.
local driver = { reports = {}, frame = 0, over = false }

local R = Qolibs.ResDownLoadManager.Instance
local F = Qolibs.FileVersionManager.Instance

local tick = {}
function tick:update()
    driver.frame = driver.frame + 1
    if driver.over then return end
    local start = os.clock()
    while os.clock() - start < 0.003 do end
    if driver.onFrame then driver.onFrame(driver.frame) end
end

-- A report as text: "state:arg,arg".
function driver.text(report)
    local parts = {}
    for i, v in ipairs(report.args) do parts[i] = tostring(v) end
    return report.state .. ":" .. table.concat(parts, ",")
end

-- Runs every step in order; `modules` are requested in one ReadyDownloadList call; `onEnd`
-- receives the state that ended the run (Finished, or the first failure). With `driver.manual`
-- the run stops after reading the file lists, and the test takes it from there;
-- `driver.beforeDifferences(continue)`, when set, runs once the lists are read and calls
-- `continue` to go on with the differences; with `driver.alwaysReadLists` a client already at
-- the server's version still compares the file lists, which repairs files a rollback removed.
function driver.run(cdn, modules, onEnd)
    local S = Qolibs.UpdateState
    local pending = {}
    for _, m in ipairs(modules) do pending[m] = true end
    local function finish(state)
        driver.over = true
        onEnd(state)
    end
    local handler = {}
    function handler.onResStateHandler(state, ...)
        local report = { state = state, args = { ... }, frame = driver.frame }
        table.insert(driver.reports, report)
        local a = report.args[1]
        if state == S.ReadLocalVersion and a == 1 then
            R:StartReadCdnVersion()
        elseif state == S.ReadCdnVersion and a == 4 then
            R:CompareVersion()
        elseif state == S.CompareVersion and a ~= 0 then
            if a == 4 or a == 5 or (a == 3 and driver.alwaysReadLists) then R:StartReadFileList(false) else finish(state) end
        elseif driver.manual then
            return
        elseif state == S.CompareAssetVersion and (a == 2 or a == 6) then
            local function differences()
                F:CreateDifferenceList(function() R:ReadyDownloadList(0, 0, modules) end)
            end
            if driver.beforeDifferences then driver.beforeDifferences(differences) else differences() end
        elseif state == S.DownloadFilesSuc then
            for _, m in ipairs(report.args) do pending[m] = nil end
            if next(pending) == nil then R:SaveVersion() end
        elseif state == S.Finished then
            finish(state)
        elseif (state == S.ReadLocalVersion and a == 2) or (state == S.ReadCdnVersion and a ~= 0)
            or (state == S.CompareAssetVersion and (a == 0 or a == 4 or a == 5)) or state == S.DownloadFilesFail then
            finish(state)
        end
    end
    R.IsPrintLog = true
    R.ResCdnUrl = cdn
    Qolibs.ResDownLoadHandler.LuaHandler = handler
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
    R:Init()
    R:StartReadLocalVersion()
end

return driver

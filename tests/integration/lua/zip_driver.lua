-- Drives the zip package update through its script-facing names beside the loose-file update,
-- in the order the game does: once the loose-file flow has read both file lists, Init and
-- RsyncZipDifferentFileData (so the loose-file flow leaves the packaged files alone); once the
-- loose-file update has finished, StartDownloadZip. Every report is recorded; `onEnd` receives
-- ("init", code), ("success", code) or ("fail", code).
local driver = require("update_driver")
local zip = { progress = {}, fails = {} }

local Z = Qolibs.ZipDownLoadManager.Instance
local State = Qolibs.ZipDownLoadManager.ZipDownloadState

-- The codes that end a run before its passes; the others end it only through the finish.
local ending = { [-130] = true, [-40] = true, [-2] = true, [-50] = true, [-52] = true }

function zip.start(onEnd)
    -- The error timer may still report after the finish; the run ends once.
    local ended = false
    local function endOnce(kind, code)
        if ended then return end
        ended = true
        onEnd(kind, code)
    end
    Z:StartDownloadZip(function(stage, done, total, doneKb, totalKb)
        table.insert(zip.progress, { stage = stage, done = done, total = total, doneKb = doneKb, totalKb = totalKb })
    end, function(code)
        endOnce("success", code)
    end, function(code)
        table.insert(zip.fails, code)
        if ending[code] or Z:GetState() == State.Finished then endOnce("fail", code) end
    end)
end

-- For driver.beforeDifferences: Init and the file-list sync, then the loose-file differences and
-- the zip run at once; `onEnd(kind, code)` hears the run's end, zip.init and zip.rsync the codes.
function zip.alongside(onEnd)
    return function(continue)
        Z:Init(function(code)
            zip.init = code
            Z:RsyncZipDifferentFileData(function(rsync)
                zip.rsync = rsync
                continue()
                zip.start(onEnd)
            end)
        end)
    end
end

function zip.run(cdn, modules, onEnd)
    local function finish(kind, code)
        driver.over = true
        onEnd(kind, code)
    end
    local initialised = false
    local function init(continue)
        Z:Init(function(code)
            zip.init = code
            if code ~= 0 then return finish("init", code) end
            Z:RsyncZipDifferentFileData(function(rsync)
                zip.rsync = rsync
                initialised = true
                continue()
            end)
        end)
    end
    driver.beforeDifferences = init
    -- A loose-file update with nothing to fetch ends before its differences: the zip update
    -- is initialised then.
    driver.run(cdn, modules, function(state)
        if state == Qolibs.UpdateState.DownloadFilesFail then return finish("loose", state) end
        driver.over = false
        if initialised then zip.start(finish) else init(function() zip.start(finish) end) end
    end)
end

-- The stages the progress reports named, in ascending order.
function zip.stages()
    local seen, order = {}, {}
    for _, p in ipairs(zip.progress) do
        if not seen[p.stage] then
            seen[p.stage] = true
            table.insert(order, p.stage)
        end
    end
    table.sort(order)
    return table.concat(order, ",")
end

return zip

-- A whole loose-file update against the content server: every state report in order with its
-- exact arguments; the progress reports by their invariants.
local check = require("check")
local driver = require("update_driver")
local config = require("update_config")
local S = Qolibs.UpdateState

local function verify()
    local steps, downloads, moves, closing = {}, {}, {}, {}
    for _, r in ipairs(driver.reports) do
        if r.state == S.DownloadFiles then table.insert(downloads, r)
        elseif r.state == S.CompareAssetVersion and r.args[1] == 3 then -- the list's own progress
        elseif r.state == S.DownloadFilesMove and r.args[1] ~= -1 then table.insert(moves, r)
        else
            if r.state == S.DownloadFilesMove then table.insert(closing, r) end
            table.insert(steps, driver.text(r))
        end
    end
    local last = config.modules[#config.modules]
    local expected = { "0:0", "0:1", "1:0", "1:1", "2:0", "2:4", "3:0", "3:5", "4:1", "4:6" }
    for _, m in ipairs(config.modules) do table.insert(expected, "7:" .. m) end
    table.insert(expected, "9:")
    table.insert(expected, "10:")
    -- The closing move report comes once, before the last module's success report.
    local withoutClosing = {}
    local closingAt, lastSucAt
    for i, text in ipairs(steps) do
        if text:sub(1, 3) == "6:-" then closingAt = i else table.insert(withoutClosing, text) end
        if text == "7:" .. last then lastSucAt = i end
    end
    check.eq(table.concat(withoutClosing, " "), table.concat(expected, " "), "every step report in order")
    check.eq(#closing, 1, "one closing move report")
    check.truthy(closingAt and lastSucAt and closingAt < lastSucAt, "the closing move report precedes the last success")
    check.eq(closing[1] and closing[1].args[2], config.lastModuleFiles, "the closing report counts the last module's files")
    check.eq(closing[1] and closing[1].args[3], config.lastModuleFiles, "... of all its files")

    -- Success reports: one per frame, in request order.
    local sucFrames = {}
    for _, r in ipairs(driver.reports) do
        if r.state == S.DownloadFilesSuc then table.insert(sucFrames, r.frame) end
    end
    for i = 2, #sucFrames do check.truthy(sucFrames[i] > sucFrames[i - 1], "success report " .. i .. " in a frame of its own") end

    -- Download progress: only on change, never backwards, ending at done = total.
    check.truthy(#downloads >= 1, "download progress was reported")
    for i = 2, #downloads do
        local a, b = downloads[i - 1].args, downloads[i].args
        check.truthy(b[4] >= a[4] and b[2] >= a[2], "progress never goes back (" .. driver.text(downloads[i]) .. ")")
        if i < #downloads then
            check.truthy(b[4] ~= a[4], "a progress report only when the value changes (" .. driver.text(downloads[i]) .. ")")
        end
    end
    local final = downloads[#downloads].args
    check.eq(final[2], config.files, "all files done")
    check.eq(final[3], config.files, "of all files in the request")
    check.eq(final[4], final[5], "done KB equals total KB")
    check.eq(final[5], config.totalKb, "total KB of the request")

    -- Move progress: at most one move report per frame.
    local moveFrames = {}
    for _, r in ipairs(moves) do
        check.truthy(not moveFrames[r.frame], "one move report in frame " .. r.frame)
        moveFrames[r.frame] = true
    end
    check.eq(Qolibs.FileVersionManager.GetClientVersion(), config.serverVersionText, "the client version is the server's")
end

function main()
    driver.run(config.cdn, config.modules, function(state)
        check.eq(state, S.Finished, "the update finished")
        verify()
        check.done()
    end)
end

-- Brings the demo's content up to date from its content server before the game loop starts,
-- printing each step and the download as a bar.
local update = {}

local Debuger = Qolibs.Debuger
local S = Qolibs.UpdateState
local MODULES = { 0, 3 }

local function bar(done, total)
    local width = 20
    local filled = total > 0 and math.floor(done / total * width) or width
    return "[" .. string.rep("#", filled) .. string.rep(".", width - filled) .. "]"
end

-- `cdn`: the content server's base address, or nil to skip; `done(updated)` runs afterwards.
function update.run(cdn, done)
    if cdn == nil or cdn == "" then
        Debuger.Log("demo update: no content server given, playing the packaged content")
        return done(false)
    end
    local R = Qolibs.ResDownLoadManager.Instance
    local F = Qolibs.FileVersionManager.Instance
    local pending = {}
    for _, m in ipairs(MODULES) do pending[m] = true end
    local finished = false
    local function finish(updated, why)
        if finished then return end
        finished = true
        Debuger.Log("demo update: " .. why)
        done(updated)
    end
    local handler = {}
    function handler.onResStateHandler(state, a, ...)
        local rest = { ... }
        if state == S.ReadLocalVersion and a == 1 then
            Debuger.Log("demo update: local version " .. Qolibs.FileVersionManager.GetClientVersion())
            R:StartReadCdnVersion()
        elseif state == S.ReadCdnVersion and a == 4 then
            Debuger.Log("demo update: server version " .. Qolibs.FileVersionManager.GetServerVersion())
            R:CompareVersion()
        elseif state == S.CompareVersion and a ~= 0 then
            if a == 3 then return finish(false, "already the latest version") end
            if a ~= 4 and a ~= 5 then return finish(false, "cannot update (compare code " .. a .. ")") end
            R:StartReadFileList(false)
        elseif state == S.CompareAssetVersion and (a == 2 or a == 6) then
            F:CreateDifferenceList(function() R:ReadyDownloadList(0, 0, MODULES) end)
        elseif state == S.DownloadFiles then
            local kb, totalKb = rest[3], rest[4]
            Debuger.Log(string.format("demo update: download %s %d/%d files, %d of %d KB", bar(kb, totalKb), rest[1],
                rest[2], kb, totalKb))
        elseif state == S.DownloadFilesMove and a == -1 then
            Debuger.Log(string.format("demo update: moved %d of %d files into place", rest[1], rest[2]))
        elseif state == S.DownloadFilesSuc then
            for _, m in ipairs({ a, ... }) do pending[m] = nil end
            if next(pending) == nil then R:SaveVersion() end
        elseif state == S.Finished then
            finish(true, "content is now version " .. Qolibs.FileVersionManager.GetClientVersion())
        elseif state == S.DownloadFilesFail or (state == S.ReadCdnVersion and a ~= 0)
            or (state == S.CompareAssetVersion and (a == 0 or a == 4 or a == 5)) then
            finish(false, "the update failed in state " .. state .. " (" .. tostring(a) .. ")")
        end
    end
    Qolibs.ResDownLoadHandler.LuaHandler = handler
    R.ResCdnUrl = cdn
    R:Init()
    R:SetFrequencyRatio(5) -- a progress report per 5 percent
    R:StartReadLocalVersion()
end

return update

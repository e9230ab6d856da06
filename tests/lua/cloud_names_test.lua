-- frames: 200000
-- The cloud storage wrapper by the names the scripts use, over the desktop's local storage. The
-- transfers run on workers, which fixed-step frames give almost no real time: the script quits
-- the client once it is done.
local check = require("check")

local C
local bytes = {}
for i = 0, 299999 do bytes[#bytes + 1] = string.char((i * 7) % 256) end
bytes = table.concat(bytes)
local source, target = os.tmpname(), os.tmpname()
local put, get
local calls = {}
local steps = {}

function steps:update()
    if put.isDone and not get then
        check.eq(put.Result, "dir/obj.bin", "PutObject's task gives the key")
        check.eq(calls[#calls], "result true", "the result call came last")
        check.eq(calls[#calls - 1], "progress 100", "after the progress reached 100")
        local rising = true
        for i = 2, #calls - 1 do
            rising = rising and tonumber(calls[i]:match("%d+")) > tonumber(calls[i - 1]:match("%d+"))
        end
        check.truthy(rising and #calls >= 3, "progress rises in whole percentages (" .. table.concat(calls, ", ") .. ")")
        check.eq(table.concat(C:GetObjectList(), ","), "dir/obj.bin", "GetObjectList")
        local folder, name = target:match("^(.*)/([^/]*)$")
        calls = {}
        get = C:GetObject("dir/obj.bin", folder, name, nil, function(ok) calls[#calls + 1] = ok end)
    elseif get and get.isDone then
        check.eq(get.Result, nil, "GetObject's task has no value")
        check.eq(calls[1], true, "GetObject's result call")
        local file = io.open(target, "rb")
        check.eq(file:read("a") == bytes, true, "GetObject returns the bytes unchanged")
        file:close()
        C:DeleteObject("dir/obj.bin")
        check.eq(#C:GetObjectList(), 0, "DeleteObject")
        C:DeleteBucket()
        check.eq(#C:GetBucketList(), 0, "DeleteBucket")
        os.remove(source)
        os.remove(target)
        Qolibs.LuaLoopTick.Instance:SetLuaTable({})
        check.done()
        Qolibs.SDKManager.Ins:CloseApplication()
    end
end

function main()
    C = Qolibs.CloudStorageMgr.Instance
    check.eq(C:IsInitFinish(), false, "not initialised at start")
    local answered
    local early = C:PutObject("early.txt", source, nil, function(ok) answered = ok end)
    check.eq(answered, false, "before Init, PutObject still calls resultCall(false)")
    check.eq(early.isDone and early.Result, "early.txt", "and its task gives the key")
    check.eq(C:GetBucketList(), nil, "before Init, GetBucketList gives nil")

    C:Init("1250000000", "ap-guangzhou", "lua-bucket", "AKIDexample", "secret", false)
    check.eq(C:IsInitFinish(), true, "IsInitFinish after Init")
    C:PutBucket()
    C:PutBucket()
    check.eq(table.concat(C:GetBucketList(), ","), "lua-bucket", "PutBucket twice leaves one bucket")
    check.fails(function() C:UploadDirectory("/nonexistent-qo-folder") end, "nonexistent-qo-folder",
        "UploadDirectory of a missing folder raises")

    local file = io.open(source, "wb")
    file:write(bytes)
    file:close()
    put = C:PutObject("dir/obj.bin", source, function(p) calls[#calls + 1] = "progress " .. p end,
        function(ok) calls[#calls + 1] = "result " .. tostring(ok) end)
    check.eq(put.isDone, false, "PutObject returns at once")
    Qolibs.LuaLoopTick.Instance:SetLuaTable(steps)
end

-- frames: 500
-- The platform facade and the HTTP utilities, by the names the scripts use, on the desktop.
local check = require("check")

function main()
    local Q = Qolibs
    local sdk = Q.SDKManager.Ins
    check.truthy(sdk ~= nil, "SDKManager.Ins is the facade")
    local received = {}
    sdk.LuaSdkTable = {
        onLuaSdkLoginHandler = function(msg) received[#received + 1] = "login " .. msg end,
        onLuaLogoutHandler = function(msg) received[#received + 1] = "logout " .. msg end,
        onLuaAllInitFinishHandler = function(msg) received[#received + 1] = "init " .. msg end,
        onLuaSwitchAccountHandler = function(msg) received[#received + 1] = "switch " .. msg end,
    }
    check.truthy(sdk.LuaSdkTable.onLuaSdkLoginHandler ~= nil, "LuaSdkTable reads back")
    sdk.IsPrintLog = true
    check.eq(sdk.IsPrintLog, true, "IsPrintLog reads back")
    sdk.IsPrintLog = false

    sdk:Login("")
    sdk:Logout("")
    sdk:DestroyAccount("")
    sdk:SwitchAccount("s")
    sdk:EngineInitFinish()
    check.eq(table.concat(received, ";"),
        'login {"token":"","userId":"","authorToken":""};logout {"isSuccess":"1"};logout {"isSuccess":"1"};switch s;init ',
        "desktop answers reach the SDK table at once")

    sdk:Copy("复制")
    check.eq(sdk:Paste(), "复制", "Copy then Paste")
    check.eq(sdk:GetGameInfo(), "", "no info.config, no game information")
    check.eq(sdk:GetGameInfoJson(), nil, "GetGameInfoJson is nil without game information")
    check.eq(sdk:GetSdkInfo(""), "", "the desktop has no SDK information")
    check.truthy(sdk:GetFreeDiskSpaceMB() >= 0 and sdk:GetFreeDiskSpaceMB("x") >= 0, "GetFreeDiskSpaceMB with and without data")
    check.eq(sdk:CheckPermission("p"), true, "CheckPermission")
    check.eq(sdk:GetDevicePushToken(), "", "GetDevicePushToken")
    for _, name in ipairs({"AndroidNotchInfo", "AndroidRealMetrics", "GetUniqueId", "GetHeadphoneState", "GetCpuName",
                           "GetGameDeltaTime", "HasUserCenter", "GetIsShowJoinQQGroup", "GetJoinQQGroup"}) do
        check.eq(type(sdk[name](sdk)), "string", name .. " answers a text")
    end
    for _, name in ipairs({"GetChannelData", "GetIsBranch", "GetSdkButtonEnable"}) do
        check.eq(type(sdk[name](sdk, "d")), "string", name .. " answers a text")
    end
    for _, name in ipairs({"NotifyCreateRoleSuc", "NotifyLoginServerSuc", "NotifyRoleLvlUpSuc", "Pay", "OpenSdkUserUI",
                           "CheckSdkAuthorize", "Share", "RequestAppScore", "ReachAchievement", "StopSpeechRecognizer",
                           "CancelSpeechRecognizer", "LaunchUrlDetail", "HideWebView"}) do
        local data = name == "HideWebView" and '{"webIdList":"a_b"}' or "d"
        sdk[name](sdk, data)
    end
    sdk:NotifyCommonSuc("i", "n", "d")
    sdk:ForeignNotifyCommonSuc("t", "n", "d")
    sdk:CheckAndRequestPermission("p", "t", "m", "o", "c", "s", "f")
    sdk:JumpBrowserWebView('{"webUrl":"https://example.test/"}')
    sdk:OpenSDKUIBrowser('{"webUrl":"https://example.test/"}')
    sdk:OpenWebView('{"posX":0,"posY":0,"width":1,"height":1,"webId":"w","webUrl":"u"}', nil)
    sdk:CloseWebView('{"webIdList":"w"}')
    sdk:SetGameStartTime()
    sdk:RegisterXunfeiLuaFunc()
    sdk:StartSpeechRecognizer("r", "60000", "zh_cn", "16000", "0", "5000", "1800")
    check.fails(function() sdk:GetIsHarmonyOs() end, "isHarmonyOs失败：", "Harmony queries need the Java bridge")
    check.fails(function() sdk:GetMemorySize("total") end, "getMemorySize失败：", "so does GetMemorySize")
    check.fails(function() sdk:GetHarmonyVersion() end, "getHarmonyVersion失败：", "GetHarmonyVersion as well")
    check.fails(function() sdk:GetIsSimulator() end, "isSimulator失败：", "and GetIsSimulator")
    check.fails(function() sdk:GetSdkInfoJson("") end, "parse", "the desktop's empty SDK information is no JSON")
    local folder = os.tmpname()
    os.remove(folder)
    sdk:SetXunFeiAudioDir(folder .. "/voice")
    check.truthy(os.rename(folder .. "/voice", folder .. "/voice"), "SetXunFeiAudioDir creates the folder")
    os.remove(folder .. "/voice")
    os.remove(folder)
    sdk:Init()
    sdk:AddLoopEnable()
    sdk.LuaSdkTable = nil

    local W = Q.WebUtil
    check.eq(W.CombineUrls("http://h/", "/p"), "http://h/p", "WebUtil.CombineUrls")
    check.eq(W.DefaultTimeOut, 5000, "WebUtil.DefaultTimeOut")
    check.eq(W.HttpMethod.POST, 1, "WebUtil.HttpMethod")
    local errors = {}
    W.GetAsyncHttpClient(function() end, function(e) errors[#errors + 1] = e end, "", 0, true)
    W.GetAsyncWebRequest(function() end, function(e) errors[#errors + 1] = e end, "")
    W.PostAsyncWebRequest(function() end, function(e) errors[#errors + 1] = e end, "", {a = 1})
    W.PostAsyncHttpClient(function() end, function(e) errors[#errors + 1] = e end, "", {a = 1}, 0, false)
    check.eq(table.concat(errors, ";"), "url地址不能为空;Url地址不能为空;Url地址不能为空;url地址不能为空",
        "an empty address reaches the error callback of every request kind")
    W.CheckHtttps("http://h/")

    local X = Q.WebInterfaceUtil
    check.eq(X.SecurityProtocol, 3072, "SecurityProtocol starts at TLS 1.2")
    X.SecurityProtocol = 3072 + 768
    check.eq(X.SecurityProtocol, 3840, "SecurityProtocol reads back")
    X.SecurityProtocol = 3072
    check.eq(X.ProtocolVersion, "1.1", "ProtocolVersion")
    check.eq(X.MakeWebRequest("ftp://h/"), nil, "MakeWebRequest refuses other schemes")
    check.fails(function() X.GetDataXHR("", nil, nil, nil, 100) end, "url", "GetDataXHR names the empty url")
    check.truthy(X.GetDataXHRByPost ~= nil, "GetDataXHRByPost is registered")

    local request = Q.HttpRequest.getInstance()
    check.truthy(request ~= nil, "the launch sequence installed HttpRequest")
    check.truthy(request.GET ~= nil and request.POST ~= nil, "HttpRequest GET and POST")
    check.done()
    -- The desktop quits at once (after this frame), well before the frame limit.
    sdk:CloseApplication()
end

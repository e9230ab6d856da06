-- frames: 5
-- The launch screen, the alert box and the device and screen services, by their names.
local check = require("check")

function main()
    local Q = Qolibs
    local splash = Q.Splash.Instance
    check.truthy(splash ~= nil, "Splash.Instance is the progress screen")
    splash:SetStep("scripts took over")
    splash:SetStepIndex(Q.Splash.STEP_INDEX.PROGRESS_18, ".1")
    splash:SetDebugEnable(false, 300)
    check.eq(type(splash.CostColdStarUpTime), "string", "CostColdStarUpTime reads as text")
    Q.Splash.CloseVisible()
    check.truthy(Q.AlertTip.Instance ~= nil, "AlertTip.Instance is the alert box")
    Q.AlertTip.Instance:OpenVisible("Title", "Text", "Cancel", nil, "OK", function() end)
    Q.AlertTip.Instance:CloseVisible()

    Q.ScreenRatioMgr.Instance:Adaptation()
    check.eq(Q.BrowserMgr.Instance:OpenView("web", nil, 0, 0, 100, 100), nil, "BrowserMgr.OpenView gives nothing")
    check.eq(Q.BrowserMgr.Instance:GetGo("web"), nil, "BrowserMgr.GetGo gives nothing")
    Q.BrowserMgr.Instance:CloseView("web")

    local D = Q.DeviceInfoMgr
    check.eq(D.INTERNET_CONNECTION_OFFLINE, 32, "DeviceInfoMgr constants")
    check.eq(D.GetBatteryStatus(), "Unknown", "a desktop's battery state is unknown")
    check.truthy(D.GetDateTime():match("^%d%d:%d%d$"), "GetDateTime is the short local time")
    check.eq(D.GetIP("IPv4"), "", "GetIP takes ip4 or ip6")
    check.truthy(type(D.GetMac("")) == "string" and type(D.GetDeviceModel()) == "string", "GetMac, GetDeviceModel")
    check.eq(D.GetNotchHeigt(), 0, "no notch on a desktop")
    check.eq(D.GetRealWidthPixels(), 0, "no real metrics on a desktop")
    check.fails(function() D.NetConnectionStatus() end, "winInet", "the Windows connection query is missing here")

    local A = Q.ApplicationUtil
    check.eq(A.IsPC(), true, "a desktop player is a PC")
    A.QualitySettings(3)
    check.truthy(A.GetLoadingPriority() ~= nil, "GetLoadingPriority")
    check.eq(A.GetDebugBackgroundCollect(""), "", "nothing collected while the viewer is hidden")
    check.truthy(A.GetUIRootRectTransform ~= nil, "GetUIRootRectTransform is reachable")
    check.done()
end

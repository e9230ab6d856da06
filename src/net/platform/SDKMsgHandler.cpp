/*
 * Routes platform messages to the scripts through one table that pairs each message name with a
 * Lua function and a log label. A message enters either by name through ReceiveMessage or through
 * its own method, and both end in Forward, which fetches the current Lua table, logs if allowed
 * and calls the function. The Lua table is read afresh for each message, so replacing it in
 * SDKManager takes effect at once.
 */
#include "net/platform/SDKMsgHandler.h"

#include "core/log/Debuger.h"
#include "core/script/LuaProxy.h"
#include "net/platform/SDKManager.h"

namespace Qolibs {
namespace {
// One message's path. secret defaults to false, so a new route whose text carries tokens or orders
// must set it explicitly.
struct Route {
    std::string_view message;
    const char* luaFunction;
    const char* logLabel;  // nullptr: never logged
    // Account and payment payloads carry tokens and order data, and the log file is uploaded:
    // only their length goes into it.
    bool secret = false;
};

// The first column is matched exactly, including case, both by ReceiveMessage and by the methods
// below; renaming an entry means changing its method's literal as well.
constexpr Route kRoutes[] = {
    {"AllInitFinish", "onLuaAllInitFinishHandler", "App 全部初始完毕回调:"},
    {"OnLogin", "onLuaSdkLoginHandler", "App 登录回调:", true},
    {"OnSwitchAccount", "onLuaSwitchAccountHandler", "App 切换账号:", true},
    {"OnLogout", "onLuaLogoutHandler", "App 登出回调:"},
    {"OnExit", "onLuaExitHandler", "App 退出回调:"},
    {"OnPay", "onLuaPayHandler", "App 充值回调:", true},
    {"OnShare", "onLuaShareHandler", "App 分享结果回调:"},
    {"OnHeadphoneStateChange", "onHeadphoneStateHandler", "App 耳机状态:"},
    {"onXunFeiBeginHandler", "onLuaXunFeiBeginHandler", "App 讯飞 onXunFeiBeginHandler 回调:"},
    {"onXunFeiErrorHandler", "onLuaXunFeiErrorHandler", "App 讯飞 onXunFeiErrorHandler 回调:"},
    {"onXunFeiEndHandler", "onLuaXunFeiEndHandler", "App 讯飞 onXunFeiEndHandler 回调:"},
    {"onXunFeiResultHandler", "onLuaXunFeiResultHandler", "App 讯飞 onXunFeiResultHandler 回调:"},
    {"onXunFeiVolumeHandler", "onLuaXunFeiVolumeHandler", "App 讯飞 onXunFeiVolumeHandler 回调:"},
    {"onXunFeiEventHandler", "onLuaXunFeiEventHandler", "App 讯飞 onXunFeiEventHandler 回调:"},
    {"OnLowMemoryHandler", "onLowMemoryHandler", "App 系统内存提示 OnLowMemoryHandler 回调:"},
    {"OnScreenDpChanged", "onScreenDpChangedHandler", nullptr},
};

const Route* Find(std::string_view message) {
    for (const Route& route : kRoutes) {
        if (route.message == message) return &route;
    }
    return nullptr;
}

void Forward(std::string_view message, const std::string& msg) {
    // Dereferenced without a check, so the name must be in kRoutes. ReceiveMessage tests that
    // first; the methods below rely on their literals.
    const Route& route = *Find(message);
    SDKManager& manager = SDKManager::Ins();
    const engine::LuaTable table = manager.LuaSdkTable();
    if (!table.IsValid()) return;
    // Tested before logging, so an empty screen message leaves no trace at all.
    if (message == "OnScreenDpChanged" && msg.empty()) return;
    if (manager.IsPrintLog() && route.logLabel != nullptr) {
        // A secret text of 20 bytes is logged as its label and the number 20. The inner
        // std::to_string makes this a std::string sum, not pointer arithmetic on the label.
        Debuger::Log(route.logLabel + (route.secret ? "长度 " + std::to_string(msg.size()) : msg));
    }
    LuaProxy::CallFunction(table, route.luaFunction, {msg});
}
}  // namespace

// These methods serve direct callers. ReceiveMessage goes straight to Forward, so logic added to
// one of them would not run for messages delivered by name.
void SDKMsgHandler::AllInitFinish(const std::string& msg) { Forward("AllInitFinish", msg); }
void SDKMsgHandler::OnLogin(const std::string& msg) { Forward("OnLogin", msg); }
void SDKMsgHandler::OnSwitchAccount(const std::string& msg) { Forward("OnSwitchAccount", msg); }
void SDKMsgHandler::OnLogout(const std::string& msg) { Forward("OnLogout", msg); }
void SDKMsgHandler::OnExit(const std::string& msg) { Forward("OnExit", msg); }
void SDKMsgHandler::OnPay(const std::string& msg) { Forward("OnPay", msg); }
void SDKMsgHandler::OnShare(const std::string& msg) { Forward("OnShare", msg); }
void SDKMsgHandler::OnHeadphoneStateChange(const std::string& msg) { Forward("OnHeadphoneStateChange", msg); }
void SDKMsgHandler::onXunFeiBeginHandler(const std::string& msg) { Forward("onXunFeiBeginHandler", msg); }
void SDKMsgHandler::onXunFeiErrorHandler(const std::string& msg) { Forward("onXunFeiErrorHandler", msg); }
void SDKMsgHandler::onXunFeiEndHandler(const std::string& msg) { Forward("onXunFeiEndHandler", msg); }
void SDKMsgHandler::onXunFeiResultHandler(const std::string& msg) { Forward("onXunFeiResultHandler", msg); }
void SDKMsgHandler::onXunFeiVolumeHandler(const std::string& msg) { Forward("onXunFeiVolumeHandler", msg); }
void SDKMsgHandler::onXunFeiEventHandler(const std::string& msg) { Forward("onXunFeiEventHandler", msg); }
void SDKMsgHandler::OnLowMemoryHandler(const std::string& msg) { Forward("OnLowMemoryHandler", msg); }
void SDKMsgHandler::OnScreenDpChanged(const std::string& msg) { Forward("OnScreenDpChanged", msg); }
void SDKMsgHandler::OnLowMemory() {}

bool SDKMsgHandler::ReceiveMessage(std::string_view method, const std::string& arg) {
    // Accepted but passed to no script, and absent from kRoutes; "OnLowMemoryHandler" is the one
    // that reaches Lua.
    if (method == "OnLowMemory") return true;
    if (Find(method) == nullptr) return false;
    Forward(method, arg);
    // True means the name is known, not that Lua ran: Forward may have dropped the message because
    // no table was set.
    return true;
}

}  // namespace Qolibs

#pragma once
// The component on "SDKMsg" that takes the platform's messages: each operation passes its text,
// unchanged, to one function of the scripts' SDK table (SDKManager.LuaSdkTable). Messages that
// arrive while no table is set are dropped without a log line. The log names a login, an account
// switch or a payment with its text's length only, never the text. A Lua error of the function
// is not caught here: it reaches whoever delivered the message.
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SendMessage.h"

namespace Qolibs {

class SDKMsgHandler final : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    void AllInitFinish(const std::string& msg);
    void OnLogin(const std::string& msg);
    void OnSwitchAccount(const std::string& msg);
    void OnLogout(const std::string& msg);
    void OnExit(const std::string& msg);
    void OnPay(const std::string& msg);
    void OnShare(const std::string& msg);
    void OnHeadphoneStateChange(const std::string& msg);
    void onXunFeiBeginHandler(const std::string& msg);
    void onXunFeiErrorHandler(const std::string& msg);
    void onXunFeiEndHandler(const std::string& msg);
    void onXunFeiResultHandler(const std::string& msg);
    void onXunFeiVolumeHandler(const std::string& msg);
    void onXunFeiEventHandler(const std::string& msg);
    void OnLowMemoryHandler(const std::string& msg);
    // An empty text calls nothing.
    void OnScreenDpChanged(const std::string& msg);
    void OnLowMemory();

    // The operation named as the platform addresses it.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace Qolibs

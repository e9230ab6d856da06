#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/launch/ChannelStarter.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SendMessage.h"
#include "net/NetServices.h"
#include "net/platform/AndroidHelper.h"
#include "net/platform/AndroidSDK.h"
#include "net/platform/JavaVm.h"
#include "net/platform/SDKManager.h"

namespace {

using Qolibs::AndroidHelper;
using Qolibs::AndroidSDK;

constexpr const char* kGameInfo = R"({"pf_id":"7","channel_id":"c9","version_name":"1.2.3","net_type":"inner"})";
constexpr const char* kSdkInfo = R"({"deviceId":"dev-1","uniqueId":"","uuid":"𝄞-uuid"})";

class AndroidBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Qolibs::JavaVm::Configure({QO_CHANNEL_DOUBLE_JAR, {{"qo.gameInfo", kGameInfo}, {"qo.sdkInfo", kSdkInfo}}, ""});
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    static std::string TakeCalls() { return AndroidHelper::CallWithReturn("takeCalls", {std::string()}); }
};

std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(std::int64_t value) { return std::to_string(value); }
std::string Text(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) text += std::to_string(byte) + " ";
    return text;
}

TEST_F(AndroidBridgeTest, EveryOperationCallsItsJavaMethodWithItsArgumentKinds) {
    AndroidSDK& sdk = AndroidSDK::Instance();
    Qolibs::SDKManager facade(sdk);
    struct Row {
        const char* operation;
        std::function<std::string()> call;  // the answer as text; "" for none
        const char* javaCall;
        const char* answer;
    };
    const Row rows[] = {
        {"LaunchUrlDetail", [&] { sdk.LaunchUrlDetail("http://a"); return std::string(); }, "launchUrlDetail(S)", ""},
        {"EngineInitFinish", [&] { sdk.EngineInitFinish(); return std::string(); }, "engineInitFinish(S)", ""},
        {"GetGameInfo", [&] { return sdk.GetGameInfo(); }, "getGameInfo(S)", kGameInfo},
        {"AndroidNotchInfo", [&] { return sdk.AndroidNotchInfo(); }, "androidNotchInfo(S)",
         R"({"hasNotch":"1","notchHeight":"80"})"},
        {"AndroidRealMetrics", [&] { return sdk.AndroidRealMetrics(); }, "androidRealMetrics(S)", R"({"widthPixels":"2400"})"},
        {"RestartApplication", [&] { sdk.RestartApplication(); return std::string(); }, "restartApplication(S)", ""},
        {"CloseApplication", [&] { sdk.CloseApplication(); return std::string(); }, "closeApplication(S)", ""},
        {"Copy", [&] { sdk.Copy("剪贴𝄞"); return std::string(); }, "copyTextToClipboard(S)", ""},
        {"Paste", [&] { return sdk.Paste(); }, "getTextFromClipboard(S)", "剪贴𝄞"},
        {"GetUniqueId", [&] { return sdk.GetUniqueId(); }, "getUniqueId(S)", "unique-from-channel"},
        {"GetHeadphoneState", [&] { return sdk.GetHeadphoneState(); }, "getHeadphoneState(S)", "0"},
        {"GetCpuName", [&] { return sdk.GetCpuName(); }, "getCpuName(S)", "double-cpu"},
        {"SetGameStartTime", [&] { sdk.SetGameStartTime(); return std::string(); }, "setGameStartTime(S)", ""},
        {"GetGameDeltaTime", [&] { return sdk.GetGameDeltaTime(); }, "getGameDeltaTime(S)", "1.25"},
        {"GetFreeDiskSpaceMB", [&] { return Text(sdk.GetFreeDiskSpaceMB("d")); }, "getFreeDiskSpaceMB(S)", "5000000000"},
        {"GetChannelData", [&] { return sdk.GetChannelData("d"); }, "getChannelData(S)", "getChannelData:d"},
        {"Login", [&] { sdk.Login("d"); return std::string(); }, "login(S)", ""},
        {"DestroyAccount", [&] { sdk.DestroyAccount("d"); return std::string(); }, "destroyAccount(S)", ""},
        {"SwitchAccount", [&] { sdk.SwitchAccount("d"); return std::string(); }, "switchAccount(S)", ""},
        {"Logout", [&] { sdk.Logout("d"); return std::string(); }, "logout(S)", ""},
        {"NotifyCreateRoleSuc", [&] { sdk.NotifyCreateRoleSuc("d"); return std::string(); }, "notifyCreateRoleSuc(S)", ""},
        {"NotifyLoginServerSuc", [&] { sdk.NotifyLoginServerSuc("d"); return std::string(); }, "notifyLoginServerSuc(S)", ""},
        {"NotifyRoleLvlUpSuc", [&] { sdk.NotifyRoleLvlUpSuc("d"); return std::string(); }, "notifyRoleLvlUpSuc(S)", ""},
        {"NotifyCommonSuc", [&] { sdk.NotifyCommonSuc("i", "n", "d"); return std::string(); }, "notifyCommonSuc(SSS)", ""},
        {"ForeignNotifyCommonSuc", [&] { sdk.ForeignNotifyCommonSuc("t", "n", "d"); return std::string(); },
         "foreignNotifyCommonSuc(SSS)", ""},
        {"GetIsBranch", [&] { return sdk.GetIsBranch("d"); }, "getIsBranch(S)", "getIsBranch:d"},
        {"Pay", [&] { sdk.Pay("d"); return std::string(); }, "pay(S)", ""},
        {"GetSdkButtonEnable", [&] { return sdk.GetSdkButtonEnable("d"); }, "getSdkButtonEnable(S)", "getSdkButtonEnable:d"},
        {"HasUserCenter", [&] { return sdk.HasUserCenter(); }, "hasUserCenter(S)", "1"},
        {"OpenSdkUserUI", [&] { sdk.OpenSdkUserUI("d"); return std::string(); }, "openSdkUserUI(S)", ""},
        {"CheckSdkAuthorize", [&] { sdk.CheckSdkAuthorize("d"); return std::string(); }, "checkSdkAuthorize(S)", ""},
        {"Share", [&] { sdk.Share("d"); return std::string(); }, "share(S)", ""},
        {"GetSdkInfo", [&] { return sdk.GetSdkInfo(""); }, "getSdkInfo(S)", kSdkInfo},
        {"JumpBrowserWebView", [&] { sdk.JumpBrowserWebView("d"); return std::string(); }, "jumpBrowserWebView(S)", ""},
        {"OpenSDKUIBrowser", [&] { sdk.OpenSDKUIBrowser("d"); return std::string(); }, "openSDKUIBrowser(S)", ""},
        {"OpenWebView", [&] { sdk.OpenWebView("d", nullptr); return std::string(); }, "openWebView(S)", ""},
        {"HideWebView", [&] { sdk.HideWebView("d"); return std::string(); }, "hideWebView(S)", ""},
        {"CloseWebView", [&] { sdk.CloseWebView("d"); return std::string(); }, "closeWebView(S)", ""},
        {"GetIsShowJoinQQGroup", [&] { return sdk.GetIsShowJoinQQGroup(); }, "getIsShowJoinQQGroup(S)", "1"},
        {"GetJoinQQGroup", [&] { return sdk.GetJoinQQGroup(); }, "getJoinQQGroup(S)", "123456"},
        {"GetDevicePushToken", [&] { return sdk.GetDevicePushToken(); }, "", ""},
        {"CheckPermission", [&] { return Text(sdk.CheckPermission("granted")); }, "checkPermission(S)", "true"},
        {"CheckPermission refused", [&] { return Text(sdk.CheckPermission("camera")); }, "checkPermission(S)", "false"},
        {"CheckAndRequestPermission",
         [&] { sdk.CheckAndRequestPermission("p", "t", "m", "o", "c", "s", "f"); return std::string(); },
         "checkAndRequestPermission(SSSSSSS)", ""},
        {"ReachAchievement", [&] { sdk.ReachAchievement("3"); return std::string(); }, "reachAchievement(S)", ""},
        {"RequestAppScore", [&] { sdk.RequestAppScore("d"); return std::string(); }, "requestAppScore(S)", ""},
        {"RegisterXunfeiLuaFunc", [&] { sdk.RegisterXunfeiLuaFunc(); return std::string(); },
         "registerXunfeiLuaFunc(SSSSSS)\nonXunFeiBeginHandler,onXunFeiErrorHandler,onXunFeiEndHandler,"
         "onXunFeiResultHandler,onXunFeiVolumeHandler,onXunFeiEventHandler",
         ""},
        {"SetXunFeiAudioDir", [&] { sdk.SetXunFeiAudioDir("d"); return std::string(); }, "setXunFeiAudioPath(S)", ""},
        {"StartSpeechRecognizer",
         [&] { sdk.StartSpeechRecognizer("r", "60000", "zh_cn", "16000", "0", "5000", "1800"); return std::string(); },
         "startSpeechRecognizer(SSSSSSS)", ""},
        {"StopSpeechRecognizer", [&] { sdk.StopSpeechRecognizer("d"); return std::string(); }, "stopSpeechRecognizer(S)", ""},
        {"CancelSpeechRecognizer", [&] { sdk.CancelSpeechRecognizer("d"); return std::string(); },
         "cancelSpeechRecognizer(S)", ""},
        {"StartReadBytes", [&] { return Text(sdk.StartReadBytes("f", 250, 4)); }, "startReadBytes(SII)", "250 251 252 253 "},
        {"EndReadBytes", [&] { sdk.EndReadBytes("f"); return std::string(); }, "endReadBytes(S)", ""},
        {"DoSeek", [&] { return Text(sdk.DoSeek("f", 5'000'000'000)); }, "doSeek(J)", "5000000001"},
        {"GetIsHarmonyOs", [&] { return facade.GetIsHarmonyOs(); }, "isHarmonyOs(S)", "0"},
        {"GetHarmonyVersion", [&] { return facade.GetHarmonyVersion(); }, "getHarmonyVersion(S)", "4.0"},
        {"GetIsSimulator", [&] { return facade.GetIsSimulator(); }, "isSimulator(S)", "0"},
        {"GetMemorySize", [&] { return Text(static_cast<std::int64_t>(facade.GetMemorySize("total"))); },
         "getMemorySize(S)", "8589934592"},
    };
    TakeCalls();
    for (const Row& row : rows) {
        EXPECT_EQ(row.call(), row.answer) << row.operation;
        EXPECT_EQ(TakeCalls(), row.javaCall) << row.operation;
    }
    EXPECT_EQ(AndroidHelper::CallWithReturn("instancesMade", {std::string()}), "1")
        << "the manager object is obtained once and reused";
}

TEST_F(AndroidBridgeTest, TheFacadeServesTheChannelsGameAndSdkInformation) {
    Qolibs::SDKManager facade(AndroidSDK::Instance());
    const auto gameInfo = facade.GetGameInfoJson();
    ASSERT_TRUE(gameInfo.has_value());
    EXPECT_EQ(gameInfo->at("net_type"), "inner");
    EXPECT_EQ(facade.GetSdkInfoJson("").at("uuid"), "𝄞-uuid") << "a character outside the basic plane survives";
    EXPECT_EQ(facade.GetFreeDiskSpaceMB(), 5e9f);
}

TEST_F(AndroidBridgeTest, TheChannelsStartUpHookHandsOutTheBridgeThroughThePlatformServices) {
    Qolibs::IPlatformServices* before = Qolibs::IPlatformServices::Installed();
    Qolibs::NetServices services;
    Qolibs::IPlatformServices::Install(&services);
    ISDKInterface* channel = Qolibs::ChannelStarter::GetChannelSdk();
    Qolibs::IPlatformServices::Install(before);
    ASSERT_EQ(channel, &AndroidSDK::Instance()) << "the Android implementation, not the desktop one";
    EXPECT_EQ(channel->GetGameInfo(), kGameInfo) << "its answers come from the channel SDK";
}

TEST_F(AndroidBridgeTest, AJavaExceptionBecomesTheWrappedErrorAndTheObjectStays) {
    try {
        AndroidSDK::Instance().Login("throw");
        FAIL() << "a throwing method throws";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "login失败：java.lang.IllegalStateException: no account service");
    }
    EXPECT_EQ(AndroidSDK::Instance().GetHeadphoneState(), "0") << "the next call works, the exception was cleared";
    EXPECT_THROW(AndroidHelper::Call("noSuchMethod", {std::string()}), std::runtime_error);
    EXPECT_EQ(AndroidHelper::CallWithReturn("instancesMade", {std::string()}), "1");
}

// A receiver of the engine's messages, to see what the Java layer sent.
class Inbox final : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    std::vector<std::pair<std::string, std::string>> messages;
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        messages.emplace_back(method, arg);
        return true;
    }
};

TEST_F(AndroidBridgeTest, MessagesFromJavaArriveOnTheMainThreadQueueUnchanged) {
    engine::MainThread::RunPending();  // what earlier calls of this process sent
    Inbox* inbox = engine::GameObject::Create("SDKMsg")->AddComponent<Inbox>();
    const std::string text = "{\"name\":\"玩家𝄞\",\"q\":\"a&b\"}";
    AndroidSDK::Instance().Login(text);
    AndroidSDK::Instance().EngineInitFinish();
    EXPECT_TRUE(inbox->messages.empty()) << "nothing is delivered inside the Java call";
    engine::MainThread::RunPending();
    using Messages = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(inbox->messages, (Messages{{"OnLogin", text}, {"AllInitFinish", ""}}));
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/config/AssetSetting.h"
#include "core/errors/CryptoException.h"
#include "core/crypto/EncryptUtil.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/TempDir.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/runtime/AddressOpener.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SendMessage.h"
#include "engine/support/LogRecorder.h"
#include "net/platform/SDKManager.h"
#include "net/platform/SDKMsgHandler.h"
#include "net/platform/WindowHelper.h"
#include "net/platform/WindowSDK.h"
#include "scene/GoUtil.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::SDKManager;
using Qolibs::SDKMsgHandler;
using Qolibs::WindowSDK;

// Every handler of the scripts' SDK table records what it received, in order.
constexpr const char* kSdkTable = R"(
received = {}
sdk = setmetatable({}, {__index = function(_, name)
  return function(msg) received[#received + 1] = name .. "|" .. msg end
end})
)";

class PlatformFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationConfig config;
        config.dataPath = dir.File("data");
        config.streamingAssetsPath = dir.File("game");
        fs::create_directories(config.dataPath);
        fs::create_directories(config.streamingAssetsPath);
        engine::Application::Configure(config);
        env.DoString(kSdkTable, "sdk");
        Qolibs::WindowHelper::InstallNameSearch(&Qolibs::GoUtil::FindNameInChilds);
        engine::GameObject::Create("[LAUNCH]");
        SDKManager::Ins().Init();
        SDKManager::Ins().SetLuaSdkTable(env.Global().Get<engine::LuaTable>("sdk"));
        SDKManager::Ins().SetIsPrintLog(false);
        engine::AddressOpener::ClearRequests();
    }
    void TearDown() override {
        SDKManager::Ins().SetLuaSdkTable({});
        engine::Scene::DestroyAll();
    }

    std::vector<std::string> Received() {
        std::vector<std::string> texts;
        const auto table = env.Global().Get<engine::LuaTable>("received");
        for (std::int64_t i = 1;; ++i) {
            const std::string text = table.Get<std::string>(i);
            if (text.empty()) break;
            texts.push_back(text);
        }
        env.DoString("received = {}", "clear");
        return texts;
    }
    SDKMsgHandler* Handler() {
        return engine::GameObject::Find("[LAUNCH]/SDKMsg")->GetComponent<SDKMsgHandler>();
    }

    qotest::TempDir dir;
    engine::LuaEnv env;
};

using Texts = std::vector<std::string>;

TEST_F(PlatformFacadeTest, EveryMessageReachesItsScriptFunctionUnchanged) {
    const std::string msg = "{\"name\":\"玩家\",\"q\":\"a&b=c\"} ";
    struct Route {
        const char* message;
        const char* function;
    } routes[] = {
        {"AllInitFinish", "onLuaAllInitFinishHandler"},
        {"OnLogin", "onLuaSdkLoginHandler"},
        {"OnSwitchAccount", "onLuaSwitchAccountHandler"},
        {"OnLogout", "onLuaLogoutHandler"},
        {"OnExit", "onLuaExitHandler"},
        {"OnPay", "onLuaPayHandler"},
        {"OnShare", "onLuaShareHandler"},
        {"OnHeadphoneStateChange", "onHeadphoneStateHandler"},
        {"onXunFeiBeginHandler", "onLuaXunFeiBeginHandler"},
        {"onXunFeiErrorHandler", "onLuaXunFeiErrorHandler"},
        {"onXunFeiEndHandler", "onLuaXunFeiEndHandler"},
        {"onXunFeiResultHandler", "onLuaXunFeiResultHandler"},
        {"onXunFeiVolumeHandler", "onLuaXunFeiVolumeHandler"},
        {"onXunFeiEventHandler", "onLuaXunFeiEventHandler"},
        {"OnLowMemoryHandler", "onLowMemoryHandler"},
        {"OnScreenDpChanged", "onScreenDpChangedHandler"},
    };
    for (const Route& route : routes) {
        engine::SendMessage("SDKMsg", route.message, msg);
        EXPECT_EQ(Received(), Texts{std::string(route.function) + "|" + msg}) << route.message;
    }
    engine::SendMessage("SDKMsg", "OnLowMemory", "");
    engine::SendMessage("SDKMsg", "OnScreenDpChanged", "");
    EXPECT_EQ(Received(), Texts{}) << "OnLowMemory calls nothing, nor does an empty screen change";
}

TEST_F(PlatformFacadeTest, MessagesWithoutATableAreDroppedSilentlyAndLabelsAreLogged) {
    engine::testing::LogRecorder log;
    SDKManager::Ins().SetIsPrintLog(true);
    SDKManager::Ins().SetLuaSdkTable({});
    Handler()->OnLogin("early");
    EXPECT_EQ(log.Count(engine::LogType::Log), 0u) << "no log line for a dropped message";

    SDKManager::Ins().SetLuaSdkTable(env.Global().Get<engine::LuaTable>("sdk"));
    Handler()->OnLogin("x");
    Handler()->OnScreenDpChanged("2");
    EXPECT_EQ(Received(), (Texts{"onLuaSdkLoginHandler|x", "onScreenDpChangedHandler|2"}));
    EXPECT_EQ(log.Texts(engine::LogType::Log), Texts{"App Info ==> App 登录回调:长度 1"}) << "the screen change has no label";
}

TEST_F(PlatformFacadeTest, AccountAndPaymentPayloadsReachTheScriptsButOnlyTheirLengthsTheLog) {
    const std::string token = "tok-7f3a9c";
    const std::string payload = "{\"uid\":\"42\",\"token\":\"" + token + "\"}";
    engine::testing::LogRecorder log;
    SDKManager::Ins().SetIsPrintLog(true);
    for (const char* message : {"OnLogin", "OnSwitchAccount", "OnPay"}) engine::SendMessage("SDKMsg", message, payload);
    EXPECT_EQ(Received().size(), 3u);
    for (const std::string& line : log.AllTexts()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    const std::string length = "长度 " + std::to_string(payload.size());
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (Texts{"App Info ==> App 登录回调:" + length, "App Info ==> App 切换账号:" + length,
                     "App Info ==> App 充值回调:" + length}));

    engine::SendMessage("SDKMsg", "OnShare", "shared");
    EXPECT_EQ(log.Texts(engine::LogType::Log).back(), "App Info ==> App 分享结果回调:shared")
        << "other routes keep their text in the log";
}

TEST_F(PlatformFacadeTest, AScriptErrorReachesTheDeliverer) {
    env.DoString("sdk = {onLuaPayHandler = function(msg) error('pay failed: ' .. msg) end}", "failing");
    SDKManager::Ins().SetLuaSdkTable(env.Global().Get<engine::LuaTable>("sdk"));
    EXPECT_THROW(Handler()->OnPay("p1"), engine::LuaException) << "a direct call sees the Lua error";

    engine::testing::LogRecorder log;
    engine::MainThread::Post([] { engine::SendMessage("SDKMsg", "OnPay", "p2"); });
    engine::MainThread::RunPending();
    const Texts exceptions = log.Texts(engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u) << "the engine's delivery logs it as an exception line";
    EXPECT_NE(exceptions[0].find("pay failed: p2"), std::string::npos) << exceptions[0];
}

TEST_F(PlatformFacadeTest, DesktopAccountOperationsAnswerAtOnce) {
    SDKManager& sdk = SDKManager::Ins();
    sdk.Login("ignored");
    EXPECT_EQ(Received(), Texts{R"(onLuaSdkLoginHandler|{"token":"","userId":"","authorToken":""})"});
    sdk.DestroyAccount("a");
    sdk.Logout("b");
    EXPECT_EQ(Received(), (Texts{R"(onLuaLogoutHandler|{"isSuccess":"1"})", R"(onLuaLogoutHandler|{"isSuccess":"1"})"}));
    sdk.SwitchAccount("raw data");
    sdk.EngineInitFinish();
    EXPECT_EQ(Received(), (Texts{"onLuaSwitchAccountHandler|raw data", "onLuaAllInitFinishHandler|"}));
}

TEST_F(PlatformFacadeTest, DesktopAnswersEveryOtherOperation) {
    SDKManager& sdk = SDKManager::Ins();
    struct Answer {
        const char* operation;
        std::string answer;
        const char* expected;
    } answers[] = {
        {"AndroidNotchInfo", sdk.AndroidNotchInfo(), ""},
        {"AndroidRealMetrics", sdk.AndroidRealMetrics(), ""},
        {"GetChannelData", sdk.GetChannelData("x"), ""},
        {"GetIsBranch", sdk.GetIsBranch("x"), ""},
        {"GetSdkButtonEnable", sdk.GetSdkButtonEnable("x"), ""},
        {"GetSdkInfo", sdk.GetSdkInfo(""), ""},
        {"GetDevicePushToken", sdk.GetDevicePushToken(), ""},
        {"GetHeadphoneState", sdk.GetHeadphoneState(), "0"},
        {"GetGameDeltaTime", sdk.GetGameDeltaTime(), "0"},
        {"HasUserCenter", sdk.HasUserCenter(), "0"},
        {"GetIsShowJoinQQGroup", sdk.GetIsShowJoinQQGroup(), "0"},
        {"GetJoinQQGroup", sdk.GetJoinQQGroup(), "0"},
    };
    for (const Answer& a : answers) EXPECT_EQ(a.answer, a.expected) << a.operation;
    EXPECT_TRUE(sdk.CheckPermission("anything"));
    EXPECT_FALSE(sdk.GetCpuName().empty());
    EXPECT_GE(sdk.GetFreeDiskSpaceMB(), 0.0f);

    sdk.Copy("剪贴板 text");
    EXPECT_EQ(sdk.Paste(), "剪贴板 text");

    sdk.LaunchUrlDetail("https://example.test/a?b=c;rm -rf x");
    sdk.JumpBrowserWebView(R"({"webUrl":"https://example.test/j"})");
    sdk.OpenSDKUIBrowser(R"({"webUrl":"https://example.test/s"})");
    EXPECT_EQ(engine::AddressOpener::Requests(),
              (Texts{"https://example.test/a?b=c;rm -rf x", "https://example.test/j", "https://example.test/s"}));

    sdk.OpenWebView(R"({"posX":1,"posY":2.5,"width":3,"height":4,"webId":"w","webUrl":"u"})", nullptr);
    sdk.CloseWebView(R"({"webIdList":"a_b_c"})");
    EXPECT_THROW(sdk.CloseWebView("not json"), nlohmann::json::exception);
    EXPECT_THROW(sdk.JumpBrowserWebView("{}"), nlohmann::json::exception);
    for (auto* call : {+[](SDKManager& m) { m.Pay("p"); }, +[](SDKManager& m) { m.Share("s"); },
                       +[](SDKManager& m) { m.NotifyCommonSuc("i", "n", "d"); }}) {
        call(sdk);
    }
    EXPECT_EQ(Received(), Texts{}) << "operations with nothing to do send nothing";
}

TEST_F(PlatformFacadeTest, GameInfoComesFromTheEncipheredPackageFileAndIsKeptOnceAnswered) {
    SDKManager facade(WindowSDK::Instance());
    EXPECT_EQ(facade.GetGameInfo(), "") << "no file, no game information";
    EXPECT_FALSE(facade.GetGameInfoJson().has_value());

    const std::string info = R"({"net_type":"outer_test","channel_id":"渠道"})";
    dir.Write("game/info.config", Qolibs::EncryptUtil::EncryptBytes(info, Qolibs::AssetSetting::CommonKey()));
    EXPECT_EQ(facade.GetGameInfo(), info) << "an empty answer is asked again";
    EXPECT_EQ(facade.GetGameInfoJson()->at("channel_id"), "渠道");

    dir.Write("game/info.config", Qolibs::EncryptUtil::EncryptBytes("{}", Qolibs::AssetSetting::CommonKey()));
    EXPECT_EQ(facade.GetGameInfo(), info) << "once answered, the text is kept";

    dir.Write("game/info.config", "not enciphered");
    EXPECT_THROW(WindowSDK::Instance().GetGameInfo(), Qolibs::CryptoException)
        << "the implementation reads the file on every call, and a file it cannot decipher raises";
}

TEST_F(PlatformFacadeTest, AudioFolderIsCreatedAndTheTickIsRegisteredOnce) {
    SDKManager::Ins().SetXunFeiAudioDir(dir.File("data/voice/deep"));
    EXPECT_TRUE(fs::is_directory(dir.File("data/voice/deep")));

    auto* loop = engine::GameObject::Find("[LAUNCH]")->AddComponent<Qolibs::LoopBehaviour>();
    Qolibs::LoopBehaviour::SetupInstance(loop);
    SDKManager::Ins().AddLoopEnable();
    SDKManager::Ins().AddLoopEnable();
    EXPECT_EQ(loop->GetUpdateCount(), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../core/WaitFor.h"

#include "engine/audio/Microphone.h"
#include "engine/lua/LuaEnv.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/LogRecorder.h"
#include "net/platform/SDKManager.h"
#include "net/platform/WindowHelper.h"
#include "net/platform/WindowSDK.h"
#include "net/speech/SpeechStandIn.h"
#include "net/wav/LittleEndian.h"
#include "scene/GoUtil.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Qolibs::SDKManager;
using Qolibs::WindowSDK;
using Texts = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
// Only bounds a wait on the worker, so that a fault fails the test instead of hanging it.
constexpr std::chrono::seconds kWorkerWait{60};

// The scripts' SDK table records the speech messages, in order, by their short names.
constexpr const char* kSdkTable = R"(
received = {}
local short = {onLuaXunFeiBeginHandler = "begin", onLuaXunFeiErrorHandler = "error", onLuaXunFeiEndHandler = "end",
  onLuaXunFeiResultHandler = "result", onLuaXunFeiVolumeHandler = "volume", onLuaXunFeiEventHandler = "event"}
sdk = setmetatable({}, {__index = function(_, name)
  return function(msg) received[#received + 1] = (short[name] or name) .. "|" .. msg end
end})
)";

// A square wave of ±0.25: every window of samples is as loud as 25.
std::vector<float> Square(int samples) {
    std::vector<float> wave(static_cast<std::size_t>(samples));
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = i % 2 == 0 ? 0.25f : -0.25f;
    return wave;
}

class DesktopSpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationConfig config;
        config.dataPath = standIn.dir.File("data");
        engine::Application::Configure(config);
        env.DoString(kSdkTable, "sdk");
        Qolibs::WindowHelper::InstallNameSearch(&Qolibs::GoUtil::FindNameInChilds);
        engine::GameObject::Create("[LAUNCH]");
        SDKManager::Ins().Init();
        SDKManager::Ins().SetLuaSdkTable(env.Global().Get<engine::LuaTable>("sdk"));
        engine::Microphone::ClearDevices();
        engine::Microphone::AddDevice("mic", 8000, 16000, engine::MicrophoneFeed::Generated(Square(8000 * 5)));
        sdk.RegisterXunfeiLuaFunc();
        sdk.SetXunFeiAudioDir(fs::path(standIn.dir.File("r1.pcm")).parent_path().string());
        standIn.Script(
            {{"asr", {{"polls", json::array({{{"status", 5}, {"text", qotest::Piece({"你", "好"}, true)}}})}}}});
    }
    void TearDown() override {
        sdk.CancelSpeechRecognizer("");
        WindowSDK::StopSpeechWorker();
        sdk.Tick(0);
        engine::Microphone::ClearDevices();
        SDKManager::Ins().SetLuaSdkTable({});
        engine::Scene::DestroyAll();
    }

    void Start(const std::string& speechTimes, const std::string& rate = "8000") {
        sdk.StartSpeechRecognizer("r1", speechTimes, "zh_cn", rate, "0", "5000", "1800");
    }
    // Frames of 1/60 s until the recording's stop hands it to the test's next worker; then, with
    // the clock held still so that none of the worker's time-outs is hurried, until that worker
    // has ended; then one frame passes what it left to the scripts. Nothing of this recognition
    // can arrive later, and the next one starts from a stopped worker.
    ::testing::AssertionResult RunUntilRecognised() {
        ++workers;
        for (int frame = 0; frame < 60 * 60 && sdk.StartedSpeechWorkers() < startedBefore + workers; ++frame) {
            engine::MonotonicClock::Advance(kFrame);
            sdk.Tick(kFrame);
        }
        if (sdk.StartedSpeechWorkers() < startedBefore + workers) {
            return ::testing::AssertionFailure() << "worker " << workers << " did not start";
        }
        if (!qotest::WaitFor([this] { return sdk.EndedSpeechWorkers() >= endedBefore + workers; }, kWorkerWait)) {
            return ::testing::AssertionFailure() << "worker " << workers << " did not end";
        }
        sdk.Tick(kFrame);
        return ::testing::AssertionSuccess();
    }
    void Collect() {
        const auto table = env.Global().Get<engine::LuaTable>("received");
        for (std::int64_t i = 1;; ++i) {
            const std::string text = table.Get<std::string>(i);
            if (text.empty()) break;
            heard.push_back(text);
        }
        env.DoString("received = {}", "clear");
    }
    Texts Heard() {
        Collect();
        return heard;
    }
    std::string File(const std::string& name) {
        std::ifstream in(standIn.dir.File(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    qotest::SpeechStandIn standIn;
    engine::LuaEnv env;
    WindowSDK& sdk = WindowSDK::Instance();
    const int startedBefore = sdk.StartedSpeechWorkers();
    const int endedBefore = sdk.EndedSpeechWorkers();
    int workers = 0;  // recognition workers this test has started
    Texts heard;
};

TEST_F(DesktopSpeechTest, ARecordingIsHeardStoppedRecognisedAndSaved) {
    Start("3000");
    ASSERT_TRUE(RunUntilRecognised());
    const std::string path = standIn.dir.File("r1.pcm");
    // The third second's report would fall on the frame after the automatic stop.
    EXPECT_EQ(Heard(), (Texts{"begin|", "volume|25", "volume|25", "end|", "result|你好&" + path + "&r1"}));
    const std::string pcm = File("r1.pcm");
    ASSERT_EQ(pcm.size(), 3u * 8000u * 2u) << "the whole three seconds";
    for (std::size_t i = 0; i < pcm.size() / 2; ++i) {
        ASSERT_EQ(Qolibs::LittleEndian::I16(pcm, i * 2), i % 2 == 0 ? 8191 : -8191) << "sample " << i;
    }
    const auto calls = standIn.Calls();
    EXPECT_EQ(calls.at(1),
              "QISRSessionBegin grammar=null params=sub = iat, result_encoding = utf-8, engine_type = cloud, domain = "
              "iat, language = zh_cn, accent = mandarin, sample_rate = 8000, result_type = json, asr_ptt = 0, vad_bos "
              "= 5000, vad_eos = 1800, speech_timeout = 3000 -> asr-1");
    EXPECT_EQ(calls.at(2), "QISRAudioWrite asr-1 data=bytes len=48000 status=2");
}

TEST_F(DesktopSpeechTest, EachFailureEndsWithItsMessageAndNoResult) {
    std::string full(4000, 'x');
    const struct {
        const char* name;
        json script;
        Texts tail;  // what follows the volume reports
        bool saved;
    } cases[] = {
        {"login", {{"login", 10105}}, {"event|10105"}, false},
        {"begin", {{"asr", {{"begin", 10106}}}}, {"event|10106"}, false},
        {"write", {{"asr", {{"write", {10107}}}}}, {"event|10107"}, false},
        {"get", {{"asr", {{"polls", json::array({{{"error", 10108}}})}}}}, {"event|10108"}, false},
        {"end",
         {{"asr", {{"end", 10109}, {"polls", json::array({{{"text", qotest::Piece({"a"})}}})}}}},
         {"end|", "result|a&" + std::string("PATH") + "&r1"},
         true},
        {"4097 partial",
         {{"asr",
           {{"polls", json::array({{{"status", 2}, {"text", qotest::Piece({std::string(3000, 'y')})}},
                                   {{"text", std::string(2000, ' ')}}})}}}},
         {"event|0", "end|", "result|" + std::string(3000, 'y') + "&PATH&r1"},
         true},
        {"never completes", {{"asr", {{"polls", json::array({{{"status", 2}}})}}}}, {"event|-1"}, false},
        {"empty words",
         {{"asr", {{"polls", json::array({{{"text", qotest::Piece({"", ""})}}})}}}},
         {"error|20004"},
         false},
        {"malformed piece",
         {{"asr", {{"polls", json::array({{{"text", qotest::Piece({"ok"}) + "{\"ws\":"}}})}}}},
         {"end|", "result|ok&PATH&r1"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        fs::remove(standIn.dir.File("r1.pcm"));
        standIn.Script(c.script);
        Start("1000");
        ASSERT_TRUE(RunUntilRecognised());
        // The first report falls on the frame after the one-second recording filled its clip.
        Texts expected = {"begin|", "volume|0"};
        for (std::string text : c.tail) {
            if (const auto at = text.find("PATH"); at != std::string::npos)
                text.replace(at, 4, standIn.dir.File("r1.pcm"));
            expected.push_back(text);
        }
        EXPECT_EQ(Heard(), expected);
        EXPECT_EQ(fs::exists(standIn.dir.File("r1.pcm")), c.saved);
        sdk.CancelSpeechRecognizer("");
    }
}

TEST_F(DesktopSpeechTest, NoMicrophoneForTheRateOrOneThatStallsGives20006) {
    Start("3000", "44100");
    EXPECT_EQ(Heard(), Texts{"error|20006"});
    heard.clear();
    engine::Microphone::ClearDevices();
    engine::Microphone::AddDevice("dead", 8000, 8000, engine::MicrophoneFeed::Stalled());
    const double before = engine::MonotonicClock::Now();
    Start("3000");
    EXPECT_NEAR(engine::MonotonicClock::Now() - before, 1.0, 0.01) << "the first sample gets one second";
    EXPECT_EQ(Heard(), Texts{"error|20006"});
    EXPECT_FALSE(engine::Microphone::IsRecording("dead"));
    for (int frame = 0; frame < 240; ++frame) sdk.Tick(kFrame);
    EXPECT_EQ(Heard(), Texts{"error|20006"}) << "no volume, no stop after a failed start";
    heard.clear();
    Start("500");
    EXPECT_EQ(Heard(), Texts{"error|20006"}) << "below one second the microphone gives no clip";
}

TEST_F(DesktopSpeechTest, CancelRecognisesNothingAndAStopWhileTheWorkerRunsStartsNoSecond) {
    Start("3000");
    for (int frame = 0; frame < 90; ++frame) {
        engine::MonotonicClock::Advance(kFrame);
        sdk.Tick(kFrame);
    }
    sdk.CancelSpeechRecognizer("");
    for (int frame = 0; frame < 300; ++frame) sdk.Tick(kFrame);
    EXPECT_EQ(Heard(), (Texts{"begin|", "volume|25"}));
    EXPECT_TRUE(standIn.Calls().empty()) << "nothing went to the speech service";

    heard.clear();
    const std::string hold = standIn.dir.File("release");
    standIn.Script(
        {{"asr", {{"polls", json::array({{{"status", 5}, {"hold", hold}, {"text", qotest::Piece({"一"})}}})}}}});
    Start("3000");
    engine::MonotonicClock::Advance(1);
    sdk.StopSpeechRecognizer("");
    Start("3000");
    engine::MonotonicClock::Advance(1);
    sdk.StopSpeechRecognizer("");
    std::ofstream(hold) << "go";
    ASSERT_TRUE(RunUntilRecognised());
    EXPECT_EQ(Heard(), (Texts{"begin|", "begin|", "end|", "result|一&" + standIn.dir.File("r1.pcm") + "&r1"}));
    int sessions = 0;
    for (const std::string& call : standIn.Calls()) sessions += call.starts_with("QISRSessionBegin");
    EXPECT_EQ(sessions, 1) << "the second stop found the first worker running";
}

TEST_F(DesktopSpeechTest, AtQuitTheWorkerStopsBetweenPolls) {
    engine::MonotonicClock::UseVirtual(false);
    standIn.Script({{"asr", {{"polls", json::array({{{"status", 2}}})}}}});
    engine::testing::LogRecorder log;
    Start("1000");
    sdk.StopSpeechRecognizer("");
    ASSERT_TRUE(qotest::WaitFor(
        [this] {
            const Texts calls = standIn.Calls();
            return std::any_of(calls.begin(), calls.end(),
                               [](const std::string& call) { return call.starts_with("QISRGetResult"); });
        },
        kWorkerWait))
        << "the worker polls for its result";
    WindowSDK::StopSpeechWorker();
    const auto warnings = log.Texts(engine::LogType::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "recognition stopped before its result was complete"),
              warnings.end());
    EXPECT_EQ(standIn.Calls().back(), "MSPLogout");
}

TEST_F(DesktopSpeechTest, ResultPiecesAreReadAsConsecutiveJsonValues) {
    std::string content;
    EXPECT_FALSE(WindowSDK::ParseResult(content, ""));
    EXPECT_TRUE(WindowSDK::ParseResult(content, qotest::Piece({"a", "}{", "b"}, true)));
    EXPECT_EQ(content, "a}{b");
    heard.clear();
    standIn.Script(
        {{"asr", {{"polls", json::array({{{"text", qotest::Piece({"x}"}) + qotest::Piece({"{y"}, true)}}})}}}});
    Start("1000");
    ASSERT_TRUE(RunUntilRecognised());
    EXPECT_EQ(Heard().back(), "result|x}{y&" + standIn.dir.File("r1.pcm") + "&r1");
}

TEST_F(DesktopSpeechTest, CopyThenPasteGoesThroughTheEditor) {
    sdk.Copy("复制 this");
    EXPECT_EQ(Qolibs::WindowHelper::SdkTextEditor().text(), "复制 this");
    EXPECT_EQ(sdk.Paste(), "复制 this");
    EXPECT_EQ(Qolibs::WindowHelper::SdkTextEditor().text(), "复制 this");
}

TEST_F(DesktopSpeechTest, MicrophonesAreCheckedInOrderAndTheirVolumeReadBehindThePosition) {
    engine::Microphone::ClearDevices();
    engine::Microphone::AddDevice("narrow", 16000, 22050, engine::MicrophoneFeed::Generated({}));
    engine::Microphone::AddDevice("fixed", 44100, 44100, engine::MicrophoneFeed::Generated(Square(8000)));
    std::string name = "before";
    EXPECT_TRUE(Qolibs::WindowHelper::CheckMicrophoneDevice(16000, name));
    EXPECT_EQ(name, "narrow");
    EXPECT_TRUE(Qolibs::WindowHelper::CheckMicrophoneDevice(8000, name)) << "equal rates take any rate";
    EXPECT_EQ(name, "fixed");
    engine::Microphone::ClearDevices();
    EXPECT_FALSE(Qolibs::WindowHelper::CheckMicrophoneDevice(8000, name));
    EXPECT_EQ(name, "");

    engine::Microphone::AddDevice("m", 8000, 8000, engine::MicrophoneFeed::Generated({0.5f, -0.9f, 0.123f}));
    auto clip = engine::Microphone::Start("m", false, 1, 8000);
    EXPECT_EQ(Qolibs::WindowHelper::GetMicrophoneVolume(*clip, "m"), 0) << "fewer than 128 samples so far";
    engine::MonotonicClock::Advance(0.1);
    EXPECT_EQ(Qolibs::WindowHelper::GetMicrophoneVolume(*clip, "m"), 0) << "the loud start lies 800 samples back";
    clip = engine::Microphone::Start("m", false, 1, 8000);
    engine::MonotonicClock::Advance(127.5 / 8000.0);
    EXPECT_EQ(Qolibs::WindowHelper::GetMicrophoneVolume(*clip, "m"), 50) << "the window of 128 ends at the position";
    engine::MonotonicClock::Advance(1.0 / 8000.0);
    EXPECT_EQ(Qolibs::WindowHelper::GetMicrophoneVolume(*clip, "m"), 13) << "negative samples never count";
    engine::Microphone::End("m");
    EXPECT_EQ(Qolibs::WindowHelper::GetMicrophoneVolume(*clip, "m"), 0);
}

}  // namespace

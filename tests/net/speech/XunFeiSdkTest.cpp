/*
 * Drives recognition and synthesis from end to end against the scripted library and compares four
 * things: the result, the logged warnings, the reported event codes and the exact order of library
 * calls. Each test or table row writes a script, runs the client and then reads the call log.
 * Failure tables inject one error per row, which pins down which stages must still end the session
 * and log out. Synthesised files are also read back by outside tools, so that the header is not
 * judged by the project's own code alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/support/LogRecorder.h"
#include "net/speech/SpeechStandIn.h"
#include "net/wav/LittleEndian.h"
#include "net/wav/WavUtility.h"
#include "support/ToolRun.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// The whole string is compared, both as the getter returns it and as the session receives it, so
// the order of the keys and the spacing count as well as the values.
constexpr const char* kDefaultAsrParams =
    "sub = iat, result_encoding = utf-8, engine_type = cloud, domain = iat, language = zh_cn, accent = mandarin, "
    "sample_rate = 8000, result_type = json, asr_ptt = 1, vad_bos = 5000, vad_eos = 5000, speech_timeout = 60000";

std::vector<std::string> Warnings(const engine::testing::LogRecorder& log) {
    return log.Texts(engine::LogType::Warning);
}

// The audio goes out in one write, followed by an empty write with status 4 that closes the input.
// Three polls follow: the first brings text, the second brings none and adds nothing, and the
// third has status 5, which ends the loop.
TEST(XunFeiSdkTest, RecognitionSendsTheBufferOnceAndJoinsThePieces) {
    qotest::SpeechStandIn standIn;
    EXPECT_EQ(XunFeiSdk::GetAsrParams(), kDefaultAsrParams);
    standIn.Script({{"asr",
                     {{"polls", json::array({{{"status", 2}, {"text", "{\"a\":1}"}},
                                             {{"status", 2}},
                                             {{"status", 5}, {"text", "{\"b\":2}"}}})}}}});
    const std::string pcm(1000, '\x11');
    EXPECT_EQ(XunFeiSdk::Asr(std::span<const char>(pcm)), "{\"a\":1}{\"b\":2}");
    EXPECT_EQ(
        standIn.Calls(),
        (Lines{"MSPLogin usr=null pwd=null params=<14 bytes>",
               std::string("QISRSessionBegin grammar=null params=") + kDefaultAsrParams + " -> asr-1",
               "QISRAudioWrite asr-1 data=bytes len=1000 status=2", "QISRAudioWrite asr-1 data=null len=0 status=4",
               "QISRGetResult asr-1 wait=0", "QISRGetResult asr-1 wait=0", "QISRGetResult asr-1 wait=0",
               "QISRSessionEnd asr-1 hints=ao li gei !", "MSPLogout"}));
    EXPECT_TRUE(standIn.Events().empty());
}

// A failure up to and including the polls reports an event, while a failed session end or logout
// only warns, because the text is already complete by then. Logout follows in every row, even
// after a failed login.
TEST(XunFeiSdkTest, EveryRecognitionFailureIsLoggedEndedAndReported) {
    const std::string full(4096, 'x');
    const struct {
        const char* name;
        json asr;
        int login;
        int logout;
        // No value means that no text had been gathered when the call failed. Text gathered before
        // an overflow is kept: pieces of 4000 and 97 characters give 4097 > 4096, so the first
        // 4000 come back, whereas 4000 + 96 fits exactly.
        std::optional<std::string> result;
        // Empty means that no warning may be logged at all.
        std::string warning;
        // The codes are the library's own error numbers, except 0 for a result over the cap and -1
        // for a time-out.
        std::vector<int> events;
        // A session that never began must not be ended, so the login and begin rows hold the
        // logout alone.
        std::string lastCalls;  // the calls after the polls, joined by "|"
    } cases[] = {
        {"login", json::object(), 10105, 0, std::nullopt, "login failed. error code: 10105", {10105}, "MSPLogout"},
        {"begin", {{"begin", 10106}}, 0, 0, std::nullopt, "begin failed. error code: 10106", {10106}, "MSPLogout"},
        {"write",
         {{"write", {0, 10107}}},
         0,
         0,
         std::nullopt,
         "write failed. error code: 10107",
         {10107},
         "QISRSessionEnd asr-1 hints=error|MSPLogout"},
        {"get",
         {{"polls", json::array({{{"status", 2}, {"error", 10108}}})}},
         0,
         0,
         std::nullopt,
         "get result failed. error code: 10108",
         {10108},
         "QISRSessionEnd asr-1 hints=error|MSPLogout"},
        {"end",
         {{"end", 10109}, {"polls", json::array({{{"status", 5}, {"text", "t"}}})}},
         0,
         0,
         "t",
         "end failed. error code: 10109",
         {},
         "QISRSessionEnd asr-1 hints=ao li gei !|MSPLogout"},
        {"logout",
         {{"polls", json::array({{{"status", 5}, {"text", "t"}}})}},
         0,
         10110,
         "t",
         "logout failed. error code 10110",
         {},
         "QISRSessionEnd asr-1 hints=ao li gei !|MSPLogout"},
        {"4096 complete",
         {{"polls", json::array({{{"status", 2}, {"text", full.substr(0, 4000)}},
                                 {{"status", 5}, {"text", full.substr(0, 96)}}})}},
         0,
         0,
         full,
         "",
         {},
         "QISRSessionEnd asr-1 hints=ao li gei !|MSPLogout"},
        {"4097 partial",
         {{"polls", json::array({{{"status", 2}, {"text", full.substr(0, 4000)}},
                                 {{"status", 5}, {"text", full.substr(0, 97)}}})}},
         0,
         0,
         full.substr(0, 4000),
         "size not enough: 4097 > 4096",
         {0},
         "QISRSessionEnd asr-1 hints=error|MSPLogout"},
        {"never complete",
         {{"polls", json::array({{{"status", 2}}})}},
         0,
         0,
         std::nullopt,
         "get result timed out: no complete result within the speech time-out and 30 s",
         {-1},
         "QISRSessionEnd asr-1 hints=error|MSPLogout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qotest::SpeechStandIn standIn;
        standIn.Script({{"login", c.login}, {"logout", c.logout}, {"asr", c.asr}});
        engine::testing::LogRecorder log;
        // This is virtual time, so the row that never completes can wait out its full limit
        // without a real delay.
        const double started = engine::MonotonicClock::Now();
        EXPECT_EQ(XunFeiSdk::Asr(std::span<const char>("pcm", 3)), c.result);
        EXPECT_EQ(Warnings(log), c.warning.empty() ? Lines{} : Lines{c.warning});
        EXPECT_EQ(standIn.Events(), c.events);
        Lines calls = standIn.Calls();
        std::string tail;
        // Walks back from the last call to the nearest poll, write, begin or login, putting each
        // call in front so that the order stays as logged. rfind(text, 0) == 0 means "starts
        // with". After a failed poll the tail grows from "MSPLogout" to "QISRSessionEnd asr-1
        // hints=error|MSPLogout".
        for (auto it = calls.rbegin();
             it != calls.rend() && it->rfind("QISRGetResult", 0) != 0 && it->rfind("QISRAudioWrite", 0) != 0 &&
             it->rfind("QISRSessionBegin", 0) != 0 && it->rfind("MSPLogin", 0) != 0;
             ++it) {
            tail = *it + (tail.empty() ? "" : "|" + tail);
        }
        EXPECT_EQ(tail, c.lastCalls);
        if (std::string(c.name) == "never complete") {
            // The tolerance of 0.2 s leaves room for one pause of 150 ms beyond the limit.
            EXPECT_NEAR(engine::MonotonicClock::Now() - started, 90.0, 0.2) << "60 s of speech and 30 s of grace";
        }
    }
}

// The character repeated here takes three bytes in UTF-8 but one UTF-16 unit, so 4096 of them are
// 12288 bytes and still fit.
TEST(XunFeiSdkTest, TheCapCountsUtf16UnitsNotBytes) {
    qotest::SpeechStandIn standIn;
    std::string han;
    for (int i = 0; i < 4096; ++i) han += "中";
    standIn.Script({{"asr", {{"polls", json::array({{{"status", 5}, {"text", han}}})}}}});
    EXPECT_EQ(XunFeiSdk::Asr(std::span<const char>("pcm", 3)), han);
    // The added character lies outside the basic plane and takes two units, making 4098. The text
    // arrives as a single piece, so nothing was gathered before it and the result is an empty
    // string, not a missing one.
    standIn.Script({{"asr", {{"polls", json::array({{{"status", 5}, {"text", han + "𝄞"}}})}}}});
    EXPECT_EQ(XunFeiSdk::Asr(std::span<const char>("pcm", 3)), "");
    // The list spans both calls, so this also shows that the one that fitted reported nothing.
    EXPECT_EQ(standIn.Events(), std::vector<int>{0});
}

// With no library there is nothing to log in to or out of, so the call log is never created and
// reads as empty. Recognition and synthesis each warn and report -1 on their own.
TEST(XunFeiSdkTest, AMissingLibraryIsReportedWithoutLogout) {
    qotest::SpeechStandIn standIn("/nonexistent-speech-folder");
    engine::testing::LogRecorder log;
    EXPECT_EQ(XunFeiSdk::Asr(std::span<const char>("pcm", 3)), std::nullopt);
    EXPECT_EQ(XunFeiSdk::Tts("你好"), nullptr);
    EXPECT_EQ(standIn.Events(), (std::vector<int>{-1, -1}));
    const auto warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("libmsc_x64.so"), std::string::npos) << warnings[0];
    EXPECT_TRUE(standIn.Calls().empty());
}

TEST(XunFeiSdkTest, PathFormReadsTheFileOrSaysWhy) {
    qotest::SpeechStandIn standIn;
    standIn.Script({{"asr", {{"polls", json::array({{{"status", 5}, {"text", "ok"}}})}}}});
    engine::testing::LogRecorder log;
    // A std::string argument picks the overload that takes a path; a span would be taken as the
    // audio itself.
    EXPECT_EQ(XunFeiSdk::Asr(std::string()), std::nullopt);
    EXPECT_EQ(XunFeiSdk::Asr(standIn.dir.File("missing.pcm")), std::nullopt);
    EXPECT_EQ(XunFeiSdk::Asr(standIn.dir.Write("voice.pcm", std::string(320, '\0'))), "ok");
    const auto warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "path can not be null.");
    // Only the prefix is fixed here; the rest of the message is left open.
    EXPECT_EQ(warnings[1].rfind("exception: ", 0), 0u) << warnings[1];
    // Index 2 follows login and session begin. It holds only because the two failed calls before
    // it never reached the library.
    EXPECT_EQ(standIn.Calls().at(2), "QISRAudioWrite asr-1 data=bytes len=320 status=2");
}

// The pieces bring 320, 0 and 160 bytes. That is 480 bytes, or 240 samples of 16 bits, and the
// piece without audio must not end the synthesis early; status 2 does.
TEST(XunFeiSdkTest, SynthesisGivesAClipAndAFileWithTheirHeaders) {
    qotest::SpeechStandIn standIn;
    const json script = {
        {"tts",
         {{"pieces",
           json::array({{{"status", 1}, {"bytes", 320}}, {{"status", 1}}, {{"status", 2}, {"bytes", 160}}})}}}};
    standIn.Script(script);
    const auto clip = XunFeiSdk::Tts("你好");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 240);
    EXPECT_EQ(clip->frequency(), 16000);
    const Lines calls = standIn.Calls();
    EXPECT_EQ(calls.at(1),
              "QTTSSessionBegin params=text_encoding = utf8, engine_type = cloud, sample_rate = 16000, "
              "voice_name = xiaoyan -> tts-1");
    // The length is in bytes, not characters: two characters of three bytes each make 6.
    EXPECT_EQ(calls.at(2), "QTTSTextPut tts-1 text=你好 len=6 params=");
    EXPECT_EQ(calls.back(), "MSPLogout");
    EXPECT_EQ(calls.at(calls.size() - 2), "QTTSSessionEnd tts-1 hints=ao li gei !");

    const std::string path = standIn.dir.File("tts.wav");
    // Writing the script again empties the call log, so index 1 below is the second synthesis.
    standIn.Script(script);
    // A voice number outside the named ones leaves the voice name empty, and the synthesis still
    // goes ahead.
    EXPECT_TRUE(XunFeiSdk::Tts(path, "hi", static_cast<TtsVoice>(7)));
    EXPECT_TRUE(standIn.Calls().at(1).ends_with("voice_name =  -> tts-1")) << standIn.Calls().at(1);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 44u + 480u);
    // The RIFF length leaves out its own first 8 bytes: 524 - 8 = 516. The data length at offset
    // 40 counts the audio alone.
    EXPECT_EQ(Qolibs::LittleEndian::U32(file, 4), 516u);
    EXPECT_EQ(Qolibs::LittleEndian::U32(file, 40), 480u);
    EXPECT_EQ(qotest::Shell("/usr/bin/python3 -c \"import wave,sys; w=wave.open(sys.argv[1]); "
                            "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\" " +
                            path)
                  .output,
              "1 2 16000 240\n");
    EXPECT_EQ(qotest::Shell("soxi -r " + path + "; soxi -s " + path).output, "16000\n240\n");
    EXPECT_TRUE(standIn.Events().empty());
}

// Unlike recognition, a failed login here only warns and reports no event. A failed session end
// does report one, and it makes the file form return false although the clip form still hands over
// its clip.
TEST(XunFeiSdkTest, SynthesisFailuresNeverLookLikeSuccess) {
    const struct {
        const char* name;
        json script;
        std::string warning;
        std::vector<int> events;
        // True only where a session was open when the error came. In the "end" row the failing
        // call itself carries the normal hint, so it is false there.
        bool sessionEndedWithError;
    } cases[] = {
        {"login", {{"login", 11}}, "login failed. error code: 11", {}, false},
        {"begin", {{"tts", {{"begin", 12}}}}, "begin failed. error code: 12", {12}, false},
        {"put", {{"tts", {{"put", 13}}}}, "put text failed. error code: 13", {13}, true},
        {"audio get",
         {{"tts", {{"pieces", json::array({{{"status", 1}, {"bytes", 2}}, {{"error", 14}}})}}}},
         "get audio failed. error code: 14",
         {14},
         true},
        {"end",
         {{"tts", {{"end", 15}, {"pieces", json::array({{{"status", 2}, {"bytes", 2}}})}}}},
         "end failed. error code: 15",
         {15},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qotest::SpeechStandIn standIn;
        standIn.Script(c.script);
        engine::testing::LogRecorder log;
        const bool ended = std::string(c.name) == "end";
        EXPECT_EQ(XunFeiSdk::Tts("t") != nullptr, ended) << "the clip is given even when the end fails";
        // The file form runs under the same script, so each warning and each event is expected
        // twice.
        EXPECT_FALSE(XunFeiSdk::Tts(standIn.dir.File("t.wav"), "t"));
        EXPECT_EQ(Warnings(log), (Lines{c.warning, c.warning}));
        std::vector<int> twice = c.events;
        twice.insert(twice.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(standIn.Events(), twice);
        const Lines calls = standIn.Calls();
        // The log holds the calls of both forms, as no new script was written between them; one
        // matching line is enough.
        const bool endedWithError =
            std::find(calls.begin(), calls.end(), "QTTSSessionEnd tts-1 hints=error") != calls.end();
        EXPECT_EQ(endedWithError, c.sessionEndedWithError);
    }
}

}  // namespace

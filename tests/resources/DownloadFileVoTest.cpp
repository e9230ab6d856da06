// One attempt of a download job: what it asks the server for, the state and tip it ends in and
// the files it leaves; and the size-based time-outs and the speed limit's pause.
#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <string>

#include "../core/LogCapture.h"
#include "../core/TempDir.h"
#include "../core/WaitFor.h"
#include "core/crypto/MD5Util.h"
#include "engine/net/TlsSettings.h"
#include "resources/download/DownloadFileVo.h"
#include "support/CaptureServer.h"
#include "support/TestCertificate.h"
#include "support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::DownloadFileVo;
using Qolibs::DownloadState;

std::string Md5Of(std::size_t size) { return Qolibs::MD5Util::GetMD5ByString(std::string(size, 'q')); }
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct AttemptCase {
    const char* name;
    const char* path;
    std::int64_t totalSize;
    std::function<std::string()> md5;
    std::int64_t partialBytes;  // of 'q', before the attempt; -1: none
    const char* finalBytes;     // the final file before the attempt; nullptr: none
    DownloadState state;
    const char* tip;
    int requests;
    std::int64_t finalSize;     // -1: no final file afterwards
};

void PrintTo(const AttemptCase& c, std::ostream* out) { *out << c.name; }

class DownloadAttemptTest : public ::testing::TestWithParam<AttemptCase> {
protected:
    qotest::LogCapture logs;
    qotest::HttpTestServer server;
    qotest::TempDir dir;
};

TEST_P(DownloadAttemptTest, EndsInItsStateWithItsTipAndFiles) {
    const AttemptCase& c = GetParam();
    auto vo = std::make_shared<Qolibs::DownloadVo>();
    vo->Name = "f";
    vo->DownUrl = server.Url(c.path);
    vo->SavePath = dir.File("f.bin");
    vo->TempSavePath = vo->SavePath + ".temp";
    vo->TotalSize = c.totalSize;
    vo->MD5 = c.md5 ? c.md5() : "";
    if (c.partialBytes >= 0) dir.Write("f.bin.temp", std::string(static_cast<std::size_t>(c.partialBytes), 'q'));
    if (c.finalBytes != nullptr) dir.Write("f.bin", c.finalBytes);

    DownloadFileVo job(vo, 0, 0);
    engine::WebRequest request;
    job.Run(request);

    EXPECT_EQ(job.State, c.state);
    EXPECT_EQ(job.Tip(), c.tip);
    EXPECT_EQ(server.Requests(c.path), c.requests);
    if (c.finalSize < 0) {
        EXPECT_FALSE(fs::exists(vo->SavePath));
    } else {
        EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(vo->SavePath)), c.finalSize);
    }
    if (c.state == DownloadState::Error) {
        EXPECT_FALSE(fs::exists(vo->TempSavePath)) << "a failure deletes the partial file";
    }
}

constexpr const char* kDone = "DownloadFileVo：下载文件成功：";
constexpr const char* kFailed = "DownloadFileVo：下载过程出错：";
constexpr const char* kMismatch = "DownloadFileVo：文件本身MD5和校验MD5不一致 ";
constexpr std::int64_t kMiB = 1048576;
constexpr const char* kEmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";

INSTANTIATE_TEST_SUITE_P(
    Attempts, DownloadAttemptTest,
    ::testing::Values(
        AttemptCase{"Fetched", "/ok/64", 64, [] { return Md5Of(64); }, -1, nullptr, DownloadState::Complete, kDone, 1, 64},
        // Without a size the server is asked first (a GET whose body is not read).
        AttemptCase{"SizeAskedFirst", "/ok/65", 0, {}, -1, nullptr, DownloadState::Complete, kDone, 2, 65},
        // A length of 0 stands only when an MD5 can judge the empty file (every file-list entry has one).
        AttemptCase{"ZeroSizeEndsInCheckSize", "/zero", 0, {}, -1, nullptr, DownloadState::CheckSize, "", 1, -1},
        AttemptCase{"ZeroSizeWithMd5InstallsAnEmptyFile", "/zero", 0, [] { return std::string(kEmptyMd5); }, -1, nullptr,
                    DownloadState::Complete, kDone, 2, 0},
        AttemptCase{"ZeroSizeWithAnotherMd5Fails", "/zero", 0, [] { return Md5Of(1); }, -1, nullptr, DownloadState::Error,
                    kMismatch, 2, -1},
        // A size question without a usable answer fails, MD5 or not.
        AttemptCase{"SizeQuestionFails", "/404", 0, [] { return std::string(kEmptyMd5); }, -1, nullptr, DownloadState::Error,
                    "Request File Length Error The requested URL returned error: 404", 1, -1},
        AttemptCase{"SizeQuestionUnanswered", "/silent", 0, [] { return std::string(kEmptyMd5); }, -1, nullptr,
                    DownloadState::Error, "Request File Length Error Empty reply from server", 1, -1},
        AttemptCase{"SizeAnswerWithoutLengthEndsInCheckSize", "/nolength", 0, [] { return std::string(kEmptyMd5); }, -1,
                    nullptr, DownloadState::CheckSize, "", 1, -1},
        AttemptCase{"ServerError", "/404", 10, {}, -1, nullptr, DownloadState::Error, kFailed, 1, -1},
        AttemptCase{"UpperCaseMd5Fails", "/ok/66", 66, [] { return Upper(Md5Of(66)); }, -1, nullptr, DownloadState::Error,
                    kMismatch, 1, -1},
        // An existing final file is not fetched again, but its MD5 is still checked.
        AttemptCase{"FinalFileKept", "/ok/3", 3, [] { return Md5Of(3); }, -1, "qqq", DownloadState::Complete, kDone, 0, 3},
        AttemptCase{"FinalFileWrongMd5", "/ok/4", 4, [] { return Md5Of(4); }, -1, "abcd", DownloadState::Error, kMismatch, 0, -1},
        AttemptCase{"CompletePartialMovedWithoutRequest", "/ok/1048576", kMiB, [] { return Md5Of(kMiB); }, kMiB, nullptr,
                    DownloadState::Complete, kDone, 0, kMiB},
        // Below 1 MiB a partial file is never resumed: the whole file comes again.
        AttemptCase{"SmallPartialStartsOver", "/ok/900", 900, [] { return Md5Of(900); }, 500, nullptr, DownloadState::Complete,
                    kDone, 1, 900},
        // The test server ignores Range: a resumed large file gets the whole body and fails the count.
        AttemptCase{"IgnoredRangeFailsTheCount", "/ok/1048586", kMiB + 10, {}, kMiB, nullptr, DownloadState::Error, kFailed, 1,
                    -1}),
    [](const auto& info) { return std::string(info.param.name); });

// HTTPS content: a server whose certificate no trusted authority signed fails the attempt like
// any transfer error; once the CA file of the settings names its authority, it serves the file.
TEST(DownloadFileVoTls, TheCaFileDecidesWhetherTheServerIsTrusted) {
    const struct {
        bool trusted;
        DownloadState state;
        int certificateWarnings;
    } cases[] = {{false, DownloadState::Error, 1}, {true, DownloadState::Complete, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trusted ? "trusted" : "untrusted");
        qotest::LogCapture logs;
        qotest::TempDir dir;
        const qotest::TestCertificate made = qotest::MakeTestCertificate(dir.File(""));
        if (!made.made) GTEST_SKIP() << "openssl is not available";
        const std::string& cert = made.cert;
        const std::string& key = made.key;
        fs::create_directory(dir.File("capture"));
        qotest::CaptureServer server(dir.File("capture"), {"--cert", cert, "--key", key, "--body", "tls body"});
        ASSERT_GT(server.Port(), 0);
        engine::TlsSettings::SetCaFile(c.trusted ? cert : "");

        auto vo = std::make_shared<Qolibs::DownloadVo>();
        vo->Name = "tls";
        vo->DownUrl = "https://127.0.0.1:" + std::to_string(server.Port()) + "/tls.bin";
        vo->SavePath = dir.File("tls.bin");
        vo->TempSavePath = vo->SavePath + ".temp";
        vo->TotalSize = 8;
        vo->MD5 = Qolibs::MD5Util::GetMD5ByString("tls body");
        DownloadFileVo job(vo, 0, 0);
        engine::WebRequest request;
        job.Run(request);
        engine::TlsSettings::SetCaFile("");

        EXPECT_EQ(job.State, c.state) << job.Tip();
        EXPECT_EQ(logs.Count(engine::LogType::Warning, "certificate"), c.certificateWarnings);
        if (c.trusted) {
            EXPECT_EQ(qotest::TempDir::Read(vo->SavePath), "tls body");
        } else {
            EXPECT_FALSE(fs::exists(vo->SavePath));
        }
    }
}

TEST(DownloadFileVoTimeOut, GrowsWithTheFileSize) {
    const std::pair<std::int64_t, long> cases[] = {{0, 25000},
                                                   {5242880, 25000},
                                                   {5242881, 30000},
                                                   {6 * 1048576, 30000},
                                                   {10485760, 30000},
                                                   {10485761, 35000},
                                                   {11 * 1048576, 35000}};
    for (const auto& [size, timeOut] : cases) EXPECT_EQ(DownloadFileVo::TimeOutFor(size), timeOut) << size;
}

TEST(DownloadFileVoSpeedLimit, PausesToBringTheAverageDownToTheLimit) {
    struct Case {
        float limit;
        std::int64_t received;
        double seconds;
        long pause;
    };
    const Case cases[] = {
        {100, 400 * 1024, 2.0, 1000},  // 200 KB/s against 100: 2000 ms, at most one second
        {100, 150 * 1024, 1.0, 500},   // 150 KB/s: (150 - 100) × 1 × 10
        {100, 100 * 1024 + 1, 1.0, 0}, // at the limit, no pause
        {100, 1023, 0.001, 0},         // under one KB nothing is judged
        {0, 400 * 1024, 1.0, 0},       // no limit
        {100, 400 * 1024, 0.0, 0},     // no time yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadFileVo::LimitSleepMilliseconds(c.limit, c.received, c.seconds), c.pause)
            << c.limit << " KB/s, " << c.received << " bytes in " << c.seconds << " s";
    }
}

}  // namespace

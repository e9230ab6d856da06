// Our object files against the platform serializer (mono): we read every file it writes, write
// the same bytes for the same entries, and it reads back what we write.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../TempDir.h"
#include "core/data/ABundleInfoVO.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/data/ZipVersionVo.h"

namespace {

using Qolibs::BinaryUtil;
namespace fs = std::filesystem;

std::string RunCommand(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        *status = -1;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    *status = pclose(pipe);
    return output;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The serializer program, built once for the suite as the assembly "Qolibs" 0.0.0.0 (mcs names
// the assembly after its output file), and the files it writes.
class NrbfMonoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        int status = 0;
        RunCommand("command -v mcs && command -v mono", &status);
        if (status != 0) return;
        gDir = new qotest::TempDir();
        const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures/nrbf/NrbfFixture.cs";
        gProgram = gDir->File("Qolibs.exe");
        gBuild = RunCommand("mcs -nologo -out:" + Quote(gProgram) + " " + Quote(source.string()), &status);
        if (status != 0) return;
        fs::create_directory(gDir->File("mono"));
        gBuild += RunCommand("mono " + Quote(gProgram) + " write " + Quote(gDir->File("mono")), &status);
        gReady = status == 0;
    }
    static void TearDownTestSuite() {
        delete gDir;
        gDir = nullptr;
    }
    void SetUp() override {
        if (gDir == nullptr) GTEST_SKIP() << "mcs or mono is not installed";
        ASSERT_TRUE(gReady) << gBuild;
    }

    static std::string MonoFile(const std::string& name) { return gDir->File("mono/" + name); }

    // The platform's reading of a file, as one line of JSON.
    static std::string MonoDump(const std::string& path) {
        int status = 0;
        std::string output = RunCommand("mono " + Quote(gProgram) + " dump " + Quote(path), &status);
        EXPECT_EQ(status, 0) << output;
        if (!output.empty() && output.back() == '\n') output.pop_back();
        return output;
    }

    static qotest::TempDir* gDir;
    static std::string gProgram;
    static std::string gBuild;
    static bool gReady;
};

qotest::TempDir* NrbfMonoTest::gDir = nullptr;
std::string NrbfMonoTest::gProgram;
std::string NrbfMonoTest::gBuild;
bool NrbfMonoTest::gReady = false;

// For one value kind: our JSON of a file's dictionary, and our bytes for the same entries.
struct Kind {
    std::string prefix;
    std::string (*json)(const std::string& bytes);
    std::string (*rewrite)(const std::string& bytes);
};

template <class V>
Kind KindOf(const std::string& prefix) {
    return {prefix,
            [](const std::string& bytes) { return BinaryUtil::SerializeDictionaryToJsonString(BinaryUtil::FromObjectBytes<V>(bytes)); },
            [](const std::string& bytes) { return BinaryUtil::ToObjectBytes(BinaryUtil::FromObjectBytes<V>(bytes)); }};
}

const Kind kKinds[] = {KindOf<std::string>("string"), KindOf<Qolibs::FileVersionVo>("file"),
                       KindOf<Qolibs::ZipVersionVo>("zip"), KindOf<Qolibs::ABundleInfoVO>("bundle")};

TEST_F(NrbfMonoTest, WeReadEveryMonoFileAsMonoDoesAndWriteItsBytes) {
    for (const Kind& kind : kKinds) {
        for (const std::string size : {"empty", "one", "many"}) {
            SCOPED_TRACE(kind.prefix + "_" + size);
            const std::string path = MonoFile(kind.prefix + "_" + size + ".b");
            const std::string bytes = qotest::TempDir::Read(path);
            EXPECT_EQ(kind.json(bytes), MonoDump(path));
            const std::string ours = kind.rewrite(bytes);
            EXPECT_EQ(ours.size(), bytes.size());
            EXPECT_TRUE(ours == bytes) << "first difference at byte "
                                       << (std::mismatch(ours.begin(), ours.end(), bytes.begin(), bytes.end()).first - ours.begin());
        }
    }
}

// Cut short anywhere, a real file (with its library record, repeated class metadata and shared
// texts) is refused, never half read.
TEST_F(NrbfMonoTest, EveryTruncationOfAMonoFileIsRefused) {
    for (const Kind& kind : kKinds) {
        const std::string bytes = qotest::TempDir::Read(MonoFile(kind.prefix + "_many.b"));
        ASSERT_FALSE(bytes.empty());
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(kind.prefix + " cut at " + std::to_string(length));
            EXPECT_ANY_THROW(kind.json(bytes.substr(0, length)));
        }
    }
}

// Shapes the tools' files do not hold but our writer must still get right: repeated strings
// next to each other, null texts, a null and an empty list, and spare list capacity that needs
// each of the three null-run records.
TEST_F(NrbfMonoTest, MonoReadsWhatWeWrite) {
    BinaryUtil::Dictionary<std::string> strings;
    strings.Add("same", "same");
    strings.Add("", "");
    strings.Add("键", "值");

    BinaryUtil::Dictionary<Qolibs::FileVersionVo> files;
    Qolibs::FileVersionVo blank;
    files.Add("blank", blank);
    Qolibs::FileVersionVo nulls;
    nulls.Name = "n";
    nulls.ZipName = std::nullopt;
    nulls.TotalSize = INT64_MIN;
    nulls.ModuleType = INT32_MIN;
    files.Add("n", nulls);

    BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> bundles;
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 16u, 257u, 513u}) {
        Qolibs::ABundleInfoVO vo;
        vo.mDependsABs.emplace();
        for (std::size_t i = 0; i < count; ++i) vo.mDependsABs->push_back("dep" + std::to_string(i % 300));
        vo.mIsNative = count % 2 == 1;
        bundles.Add(std::string("b").append(std::to_string(count)), vo);
    }
    bundles.Add("none", Qolibs::ABundleInfoVO{});

    const auto check = [](const std::string& name, const auto& dict) {
        SCOPED_TRACE(name);
        const std::string path = gDir->File(name);
        ASSERT_TRUE(BinaryUtil::Serialize(dict, path));
        EXPECT_EQ(MonoDump(path), BinaryUtil::SerializeDictionaryToJsonString(dict));
    };
    check("strings.b", strings);
    check("files.b", files);
    check("bundles.b", bundles);
}

}  // namespace

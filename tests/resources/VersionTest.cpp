// Version codes, their comparison, and the version documents' values.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/LogCapture.h"
#include "../core/TempDir.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/VersionCode.h"

namespace {

using Qolibs::FileVersionManager;
using Qolibs::VersionCode;
using Qolibs::VersionState;

// The first part that differs decides, from major to patch. 1001009 has a higher patch than
// 1002003 but a lower minor, so it is an Error, as is any lower server version.
TEST(VersionCodeTest, ComparesPartByPartAndNeverDowngrades) {
    const VersionCode client(1002003);
    const std::pair<int, VersionState> cases[] = {
        {1003000, VersionState::ModuleUpdate}, {2000000, VersionState::PackageUpdate}, {1002005, VersionState::HotFixUpdate},
        {1002003, VersionState::LatestVersion}, {1001009, VersionState::Error},        {999999, VersionState::Error},
        {1002002, VersionState::Error},         {1003000 - 1000 + 999, VersionState::HotFixUpdate},
    };
    // The last case computes to 1002999, the highest patch of 1.2, and is still only a hot fix.
    for (const auto& [server, state] : cases) EXPECT_EQ(Qolibs::CompareVersions(VersionCode(server), client), state) << server;
}

TEST(VersionCodeTest, PrintsMajorMinorPatch) {
    EXPECT_EQ(VersionCode(1002003).ToString(), "1.2.3");
    // Minor and patch take three digits each, so 10000015 splits into 10, 000 and 015, printed
    // without leading zeros.
    EXPECT_EQ(VersionCode(10000015).ToString(), "10.0.15");
    EXPECT_EQ(FileVersionManager::GetVersionStr(0), "0.0.0");
}

// Works on the process-wide instance, so each test fills both documents anew and clears them
// afterwards.
class VersionDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client's packageVersion is a JSON number and the server's a string, so both forms
        // are read.
        versions->SetClientVersionJsonData(R"({"packageVersion":1002003,"isNeedLoadZip":"0"})");
        versions->SetServerVersionJsonData(R"({"packageVersion":"1003000"})");
    }
    void TearDown() override { versions->Clear(); }

    FileVersionManager* versions = FileVersionManager::Instance();
    qotest::LogCapture logs;
    qotest::TempDir dir;
};

TEST_F(VersionDocumentTest, ReadsNumbersAsTheirDecimalTextAndMissingMembersAsEmpty) {
    EXPECT_EQ(versions->GetClientVersionValue("packageVersion"), "1002003");
    EXPECT_EQ(versions->GetServerVersionValue("packageVersion"), "1003000");
    EXPECT_EQ(versions->GetClientVersionValue("packTime"), "");
    // A missing member is logged as a warning for the client but as an error for the server.
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "获取客户端配置信息字段错误："), 1);
    EXPECT_EQ(versions->GetServerVersionValue("packTime"), "");
    EXPECT_EQ(logs.Count(engine::LogType::Error, "获取服务器配置信息字段错误："), 1);
}

TEST_F(VersionDocumentTest, SavedValuesAreJsonStringsAndTheSavedServerDocumentIsSharedAfterwards) {
    versions->SetClientVersionValue("isNeedLoadZip", "1");
    const std::string client = dir.File("client.json");
    versions->SaveClientVersionDicToFile(client);
    EXPECT_NE(qotest::TempDir::Read(client).find(R"("isNeedLoadZip":"1")"), std::string::npos);

    // The sub folder does not exist yet; saving has to create it.
    versions->SaveServerVersionDicToFile(dir.File("sub/version.json"));
    versions->SetClientVersionValue("isNeedLoadZip", "1");
    // The server document was set up without this member, so the value can only have come through
    // the client's setter.
    EXPECT_EQ(versions->GetServerVersionValue("isNeedLoadZip"), "1") << "one document from then on";
    EXPECT_TRUE(std::filesystem::exists(dir.File("sub/version.json")));
}

TEST_F(VersionDocumentTest, ClearEmptiesBothDocumentsAndTheCodes) {
    // Given a non-zero code first, so that the 0 below shows that Clear reset it.
    versions->ClientVersion = VersionCode(5);
    versions->Clear();
    EXPECT_EQ(versions->ClientVersion.Version, 0);
    EXPECT_EQ(FileVersionManager::GetClientVersion(), "");
    EXPECT_EQ(versions->GetServerVersionValue("packageVersion"), "");
}

}  // namespace

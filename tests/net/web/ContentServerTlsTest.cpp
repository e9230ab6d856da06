// The CA file of the settings reaches every HTTPS client of the process, the downloader too: a
// content server whose certificate that authority signed serves the update's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../core/LogCapture.h"
#include "../../core/TempDir.h"
#include "core/config/Settings.h"
#include "core/crypto/MD5Util.h"
#include "engine/net/TlsSettings.h"
#include "net/NetServices.h"
#include "resources/download/DownloadManager.h"
#include "support/CaptureServer.h"
#include "support/TestCertificate.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentServerTls, TheSettingsCaFileLetsTheDownloaderTrustTheServer) {
    qotest::TempDir dir;
    const qotest::TestCertificate made = qotest::MakeTestCertificate(dir.File(""));
    if (!made.made) GTEST_SKIP() << "openssl is not available";
    const std::string& cert = made.cert;
    const std::string& key = made.key;
    fs::create_directory(dir.File("capture"));
    qotest::CaptureServer server(dir.File("capture"), {"--cert", cert, "--key", key, "--body", "content"});
    ASSERT_GT(server.Port(), 0);

    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "CA file named" : "no CA file");
        qotest::LogCapture logs;
        std::ofstream(dir.File("settings.toml")) << "[web]\nca_file = \"" << (named ? cert : "") << "\"\n";
        Qolibs::Settings::Instance().LoadFile(dir.File("settings.toml"));
        Qolibs::NetServices::InstallForCore();

        auto vo = std::make_shared<Qolibs::DownloadVo>();
        vo->Name = named ? "named.bin" : "unnamed.bin";
        vo->DownUrl = "https://127.0.0.1:" + std::to_string(server.Port()) + "/" + vo->Name;
        vo->SavePath = dir.File(vo->Name);
        vo->TempSavePath = vo->SavePath + ".temp";
        vo->TotalSize = 7;
        vo->MD5 = Qolibs::MD5Util::GetMD5ByString("content");
        EXPECT_EQ(Qolibs::DownloadManager::Instance()->DownloadSync(vo, 0), named);
        EXPECT_EQ(fs::exists(vo->SavePath), named);
        EXPECT_EQ(logs.Count(engine::LogType::Warning, "certificate") > 0, !named);
    }
    Qolibs::DownloadManager::Instance()->StopDownloadExit();
    Qolibs::Settings::Instance().Reset();
    engine::TlsSettings::SetCaFile("");
}

}  // namespace

// The start-up consistency checks of the loose-file update manager: they leave "GameRes" and
// "ZipGameRes" consistent with the installed package and with the update signs before the
// scripts run. Each step shows its sub-step on the launch screen, so a stalled start shows where.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/launch/ApplicationUtil.h"
#include "core/config/AssetSetting.h"
#include "core/launch/CLIENT_REPORT_STEP.h"
#include "core/launch/ILaunchScreen.h"
#include "core/launch/IPlatformServices.h"
#include "core/io/PathUtil.h"
#include "resources/AssetsUtils.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/update/ZipDownLoadManager.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {

// The launch screen is optional: with none installed the sub-step is dropped and the checks run on
// as before. Report treats the platform services the same way.
void Show(int index, const std::string& subStep) {
    if (ILaunchScreen* screen = ILaunchScreen::Installed()) screen->ShowStep(index, subStep);
}

void Report(CLIENT_REPORT_STEP step) {
    if (IPlatformServices* platform = IPlatformServices::Installed()) platform->ReportStep(step);
}

// "packageVersion" of a version document, -1 when it is missing or not a number.
int VersionValueOf(const std::string& text) {
    // The number has to fill the whole text: "12a" stops before the end and gives -1, as do an
    // empty text and a value too large for int.
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

// A file that cannot be opened gives an empty string, because the stream iterator then ends at
// once; the caller sees no separate error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Two comparisons in a fixed order. The persistent version is held against the package in full,
// and an older one clears both folders and ends the check. Otherwise the staged server version is
// held against the package by its major part alone. Having no persistent version is not the same
// as having an old one: it skips the first comparison.
void ResDownLoadManager::CheckAppUpdateSign() {
    FileVersionManager* versions = FileVersionManager::Instance();
    const int packaged = GetStreamVersion();
    const std::string persistent = GetPersistentVersionContent();
    Show(4, ".1");
    if (!persistent.empty()) {
        Show(4, ".2");
        int local = -1;
        try {
            versions->SetClientVersionJsonData(persistent);
            Show(4, ".3");
            local = VersionValueOf(versions->GetClientVersionValue(std::string(AssetSetting::VersionKey)));
        } catch (const std::exception& error) {
            // A broken persistent version counts as -1: older than any package, so both folders
            // are cleared instead of the start stopping here.
            Error(std::string("version.json 无法解析：") + error.what());
        }
        if (local != -1) Show(4, ".4");
        // Strictly older only: 1002003 under a package of 1003000 clears both folders, while an
        // equal or newer persistent version goes on to the staged file.
        if (local < packaged) {
            Show(4, ".5");
            Show(4, ".50");
            ApplicationUtil::CleanGameRes(true, true);
            Show(4, ".100");
            return;
        }
    }
    Show(4, ".6");
    const std::string staged = PathUtil::GetPersistentAssetsWPath(FileVersionManager::GetServerVersionJsonName());
    Show(4, ".7");
    bool clean = false;
    if (fs::exists(staged)) {
        Show(4, ".8");
        const std::string text = ReadWhole(staged);
        Show(4, ".9");
        int server = -1;
        try {
            versions->SetServerVersionJsonData(text);
            server = VersionValueOf(versions->GetServerVersionValue(std::string(AssetSetting::VersionKey)));
        } catch (const std::exception& error) {
            Error(std::string("server_version.json 无法解析：") + error.what());
        }
        Show(4, ".10");
        // An unreadable staged version leaves clean false, so it clears nothing. This is the
        // reverse of the persistent version above, where unreadable counts as older.
        if (server != -1) {
            Show(4, ".11");
            Show(4, ".12");
            // Integer division keeps the major part: server 1009000 under package 2000000 compares
            // 1 with 2 and cleans, while 2001000 under 2005000 compares 2 with 2 and keeps the
            // folders.
            if (server / 1000000 < packaged / 1000000) {
                Show(4, ".13");
                clean = true;
            }
        }
    } else {
        Show(4, ".14");
        // Type 1 deletes the record of unpacked files and leaves the rest of the zip folder. It
        // runs to its end within this call, so no callback is needed.
        ZipDownLoadManager::Instance()->DelZipResources(1, nullptr);
    }
    Show(4, ".50");
    ApplicationUtil::CleanGameRes(clean, clean);
    Show(4, ".100");
}

// The two folders are asked about separately, so a sign for one of them does not clear the other.
void ResDownLoadManager::CheckCleanResSign() {
    Show(5, ".1");
    AssetsUtils* assets = AssetsUtils::Instance();
    const bool gameRes = assets->IsHasCleanResSign(true, false);
    Show(5, ".2");
    const bool zipRes = assets->IsHasCleanResSign(false, true);
    if (gameRes || zipRes) {
        Show(5, ".3");
        ApplicationUtil::CleanGameRes(gameRes, zipRes);
    }
}

// False for an empty or unparsable package version; the caller then skips the save, so the version
// file on disk is not rewritten.
bool ResDownLoadManager::LoadPackagedClientVersion() {
    const std::string packaged = GetStreamVersionContent();
    if (packaged.empty()) return false;
    try {
        FileVersionManager::Instance()->SetClientVersionJsonData(packaged);
        return true;
    } catch (const std::exception& error) {
        Error(std::string("version.json 无法解析：") + error.what());
        return false;
    }
}

// The flag has to be set before the save, since the save writes the client version values.
// ZipDownLoadManager::GetIsNeedCheckZip compares this key with "1", so the value sends the next
// zip initialisation past its early "nothing needed" answer.
void ResDownLoadManager::MarkZipReloadAndSaveVersion(const std::string& setStep, const std::string& saveStep) {
    FileVersionManager* versions = FileVersionManager::Instance();
    Show(6, setStep);
    versions->SetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey), "1");
    Show(6, saveStep);
    versions->SaveClientVersionDicToFile(PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::VersionJsonName)));
}

// The zip sign is looked at first, and the loose-file sign only when the zip sign is not set;
// either branch then clears both signs. The rollbacks answer through callbacks, so this method can
// return before finisCall has run.
void ResDownLoadManager::CheckStartUpMatchSign(std::function<void()> finisCall) {
    // Accepts an empty finisCall and holds its own copy, because the callbacks below can run after
    // this call has returned.
    const auto finish = [finisCall] {
        if (finisCall) finisCall();
    };
    Show(6, ".1");
    Report(CLIENT_REPORT_STEP::CHECK_STARTUP_MATCH_SIGN);
    ZipDownLoadManager* zip = ZipDownLoadManager::Instance();
    if (zip->IsHasMatchSign()) {
        Show(6, ".2");
        Error("zip文件核心资源上次被中断");
        Report(CLIENT_REPORT_STEP::CHECK_STARTUP_ZIP_MATCH_SIGN_INTERRUPT);
        zip->DelStartUpMatchSign([this, zip, finish] {
            Show(6, ".3");
            Error("zip文件核心资源清除成功");
            // Only "GameRes" is emptied. The zip folder stays, because the record that
            // DelStartUpMatchSign has just rewritten without its core entries lies in it.
            ApplicationUtil::CleanGameRes(true, false);
            Show(6, ".4");
            Error("散文件文件核心资源清除成功");
            zip->DelMatchSign();
            Show(6, ".5");
            AssetsUtils::Instance()->DelMatchSign();
            // "GameRes" is empty now: the version it may claim is the package's own, or the
            // loose-file flow would take the emptied folder for the persistent version's files.
            if (LoadPackagedClientVersion()) MarkZipReloadAndSaveVersion(".6", ".7");
            Show(6, ".8");
            FileVersionManager::Instance()->Clear();
            Report(CLIENT_REPORT_STEP::CHECK_STARTUP_ZIP_MATCH_SIGN_SUC);
            finish();
        });
        return;
    }
    Show(6, ".10");
    if (AssetsUtils::Instance()->IsHasMatchSign()) {
        Show(6, ".11");
        Warning("散文件核心资源上次被中断");
        Report(CLIENT_REPORT_STEP::CHECK_STARTUP_RES_MATCH_SIGN_INTERRUPT);
        // The signs are cleared only once the rollback has finished: a quit in between finds
        // them at the next start and rolls back again.
        FileVersionManager::Instance()->DelStartUpMatchSign([this, zip, finish](bool) {
            Show(6, ".12");
            Warning("散文件文件核心资源清除成功");
            // The zip rollback starts inside the loose-file callback, so the two run one after the
            // other. The bool handed to that callback is not looked at: the zip side is rolled
            // back either way.
            zip->DelStartUpMatchSign([this, zip, finish] {
                Show(6, ".13");
                Warning("zip文件核心资源清除成功");
                zip->DelMatchSign();
                Show(6, ".14");
                AssetsUtils::Instance()->DelMatchSign();
                // This branch has no CleanGameRes call, so the package's version is not loaded
                // first: the client version already held is saved with only the reload flag
                // changed.
                MarkZipReloadAndSaveVersion(".15", ".16");
                Show(6, ".17");
                FileVersionManager::Instance()->Clear();
                Show(6, ".18");
                Report(CLIENT_REPORT_STEP::CHECK_STARTUP_RES_MATCH_SIGN_SUC);
                finish();
            });
        });
        return;
    }
    Show(6, ".21");
    Report(CLIENT_REPORT_STEP::CHECK_STARTUP_MATCH_SIGN_SUC);
    finish();
}

}  // namespace Qolibs

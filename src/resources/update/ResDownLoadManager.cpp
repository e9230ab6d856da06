/*
 * Drives the loose-file update from reading both versions to saving the new one, and reports each
 * step to the scripts. Downloads land in a staging folder per module; once all files of a request
 * are in, HandOverToMove queues its modules for a mover thread that renames them into the
 * installed tree. Tick collects the mover's results, updates the client list and reports.
 * mMoveLock guards the queues shared with the mover, and mDownLoadModuleTypeList marks modules as
 * busy. CreateDifferenceList of FileVersionManager must have run before ReadyDownloadList.
 */
#include "resources/update/ResDownLoadManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>

#include "core/launch/ApplicationUtil.h"
#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/runtime/TickedSingleton.h"
#include "core/crypto/MD5Util.h"
#include "core/io/PathUtil.h"
#include "engine/io/FileLoader.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "resources/download/DownloadManager.h"
#include "resources/download/UrlPath.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/FileVersionPaths.h"
#include "resources/update/ResDownLoadHandler.h"

namespace Qolibs {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDownLoadDir = "DownLoad";

// A decimal integer of the whole text, -1 otherwise.
int ParseVersion(const std::string& text) {
    // The parse must reach the end of the text, so "12a", "1.2", an empty text and a number too
    // large for int all give -1.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}


std::string ReadText(const std::string& path) {
    std::string error;
    // The error text is not passed on; callers see an unreadable file as empty text.
    return engine::FileLoader::ReadAll(PathUtil::GetWebRequestPath(path), &error);
}

std::string StagedServerVersionPath() {
    return PathUtil::GetPersistentAssetsWPath(FileVersionManager::GetServerVersionJsonName());
}

std::string StagedServerListPath() { return PathUtil::GetPersistentAssetsWPath(FileVersionManager::GetServerFileListName()); }

std::string PersistentVersionPath() { return PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::VersionJsonName)); }

void RemoveTree(const std::string& path) {
    // With an error code, a missing folder or a file that cannot be deleted does not throw into
    // the update flow.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

engine::LuaArgs ModuleArgs(const std::vector<int>& modules) {
    engine::LuaArgs args;
    for (const int module : modules) args.emplace_back(static_cast<std::int64_t>(module));
    return args;
}

bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

void Drop(std::vector<int>& list, int value) { std::erase(list, value); }

std::int64_t Kb(std::int64_t bytes) { return FileVersionManager::GetKbByByteLength(bytes); }

// "" when the file cannot be read: it then matches no expected digest.
std::string Md5OfFile(const std::string& path) {
    try {
        return MD5Util::GetMd5ByFile(path);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// One ReadyDownloadList call that started downloads, shared by the callbacks of its files.
struct ResDownLoadManager::Request {
    std::vector<int> moduleTypeList;
    // Bytes already counted for each file, starting with what was on disk before the request;
    // OnProgress adds only what goes beyond.
    std::map<std::string, std::int64_t> downloadSizeDic;
    // Bytes fetched by this request alone, without those found on disk at its start.
    std::int64_t downloadedSize = 0;
    // Sum of each file's TotalSize less the bytes already present.
    std::int64_t needDownLoadSize = 0;
    // The last reported progress step; -1 until the first report.
    float progress = -1;
    int downloadCount = 0;
    int downloadMaxCount = 0;
    // Failed attempts since a file last completed; each completion sets it back to 0.
    int errorNowCount = 0;
    // This many failed attempts in a row, across all files, fail the whole request.
    int errorLiminCount = 10;
    // Files that ran out of retries. Together with downloadCount it tells when no file is left to
    // wait for.
    std::vector<std::string> errorList;
    // Once failed, completed or cancelled, a request ignores the callbacks still to come.
    bool closed = false;
};

ResDownLoadManager* ResDownLoadManager::Instance() { return TickedSingleton<ResDownLoadManager>::Instance(); }

ResDownLoadManager* ResDownLoadManager::Existing() { return TickedSingleton<ResDownLoadManager>::Existing(); }

ResDownLoadManager::ResDownLoadManager() {
    // Code 0 reads as unknown until the version steps fill in both.
    FileVersionManager::Instance()->ClientVersion = VersionCode(0);
    FileVersionManager::Instance()->ServerVersion = VersionCode(0);
}

// The mover uses this object, so it must have ended before the members go; destroying a
// std::thread that is still joinable would also terminate the program.
ResDownLoadManager::~ResDownLoadManager() { StopMoveAssets(); }

void ResDownLoadManager::Log(const std::string& message) const {
    if (IsPrintLog) Debuger::Log(message);
}
void ResDownLoadManager::Warning(const std::string& message) const {
    if (IsPrintLog) Debuger::Warning(message);
}
void ResDownLoadManager::Error(const std::string& message) const {
    if (IsPrintLog) Debuger::Error(message);
}

void ResDownLoadManager::SetThreadCount(int threadCount) {
    // Zero or a negative count selects 20.
    DownloadManager::Instance()->MAX_THREAD_COUNT = threadCount <= 0 ? 20 : threadCount;
}

// The lower bound keeps the division by the ratio in OnProgress finite.
void ResDownLoadManager::SetFrequencyRatio(float frequencyRatio) { mFrequencyRatio = std::max(0.01f, frequencyRatio); }

void ResDownLoadManager::Init() {
    ResDownLoadHandler::SetState(UpdateState::Init, {std::int64_t{0}});
    {
        std::lock_guard lock(mMoveLock);
        mWaitingMoveAssetsList.clear();
        mMoveSucAssetsList.clear();
        mMoveFailAssetsList.clear();
    }
    mDownLoadModuleTypeList.clear();
    // Closed before they are dropped and before the downloads are stopped: a callback that is
    // running holds its own reference and must see that it has nothing more to do.
    for (const auto& request : mRequests) request->closed = true;
    mRequests.clear();
    mMovingModuleFileMovedCount = -1;
    mMovingModuleFileMoveTotalCount = -1;
    mMovingModuleType = -1;
    mMovingModuleFileProgress = -1;
    // Zero is raised to 0.01, the finest progress steps.
    SetFrequencyRatio(0);
    FileVersionManager::Instance()->Clear();
    DownloadManager::Instance()->StopDownload(-1, FlowTag);
    ResDownLoadHandler::SetState(UpdateState::Init, {std::int64_t{1}});
}

std::string ResDownLoadManager::GetStreamVersionContent() {
    std::string error;
    std::string text =
        engine::FileLoader::ReadAll(PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::VersionJsonName)), &error);
    if (text.empty() && !error.empty() && Instance()->IsPrintLog) Debuger::Error("StreamingAssets不存在版本文件");
    return text;
}

std::string ResDownLoadManager::GetPersistentVersionContent() {
    const std::string path = PersistentVersionPath();
    return fs::exists(path) ? ReadText(path) : std::string();
}

// Also makes the packaged document the client document, which StartReadLocalVersion replaces when
// a saved one exists. Answers -1 without a packaged file or when its version is not an integer.
int ResDownLoadManager::GetStreamVersion() {
    const std::string text = GetStreamVersionContent();
    if (text.empty()) return -1;
    FileVersionManager* versions = FileVersionManager::Instance();
    versions->SetClientVersionJsonData(text);
    return ParseVersion(versions->GetClientVersionValue(std::string(AssetSetting::VersionKey)));
}

// Takes the higher of the packaged and the saved version as the client version. The scripts hear 0
// at the start, then 1 for success or 2 when no positive version was found.
void ResDownLoadManager::StartReadLocalVersion() {
    Log("开始读取客户端版本号");
    ResDownLoadHandler::SetState(UpdateState::ReadLocalVersion, {std::int64_t{0}});
    FileVersionManager* versions = FileVersionManager::Instance();
    int version = GetStreamVersion();
    const std::string persistent = GetPersistentVersionContent();
    if (!persistent.empty()) {
        versions->SetClientVersionJsonData(persistent);
        const int local = ParseVersion(versions->GetClientVersionValue(std::string(AssetSetting::VersionKey)));
        // Packaged 105 against saved 103 means the package is newer than the last update, so
        // CleanGameRes runs and 105 stays. Saved 107 against packaged 105 gives 107. A saved
        // version that does not parse counts as -1 and so takes the first path too.
        if (local < version) ApplicationUtil::CleanGameRes(true, false);
        else version = local;
    }
    // 0 is refused along with -1, because a version code of 0 means unknown elsewhere.
    if (version <= 0) {
        Log("解析出客户端版本号异常:" + std::to_string(version));
        ResDownLoadHandler::SetState(UpdateState::ReadLocalVersion, {std::int64_t{2}});
        return;
    }
    versions->ClientVersion = VersionCode(version);
    Log("解析出客户端版本号:" + std::to_string(version));
    ResDownLoadHandler::SetState(UpdateState::ReadLocalVersion, {std::int64_t{1}});
}

// Works in two modes. Without loginCheck the scripts hear 0 at the start, then 1 when the retries
// are used up, 2 when the finished file is missing, 3 when it holds no version, or 4 for success.
// With loginCheck the scripts hear nothing: each of those failures answers false, and true means
// the client is at the latest version.
void ResDownLoadManager::StartReadCdnVersion(std::function<void(bool)> loginCheck) {
    Log("开始读取服务器版本号");
    const bool reports = !loginCheck;
    if (reports) ResDownLoadHandler::SetState(UpdateState::ReadCdnVersion, {std::int64_t{0}});
    FileVersionManager* versions = FileVersionManager::Instance();
    const std::string staged = StagedServerVersionPath();
    // A version.json left by an earlier run tells which version the files still in staging belong
    // to; -1 means there is none to compare.
    int lastTempVersion = -1;
    if (fs::exists(staged)) {
        const std::string text = ReadText(staged);
        try {
            versions->SetServerVersionJsonData(text);
            lastTempVersion = ParseVersion(versions->GetServerVersionValue(std::string(AssetSetting::VersionKey)));
        } catch (const std::exception&) {
            lastTempVersion = -1;
        }
        if (lastTempVersion == -1) {
            // When the leftover cannot be read, nothing tells which version the staged files
            // belong to, so the whole staging folder goes.
            RemoveTree(GetDownLoadDir(-1));
            Warning(staged + "有上次更新的旧数据，但是内存出错，被篡改？：" + text);
        }
        // Removed before the download, so that the existence check in CompleteFun can only find
        // the new file.
        fs::remove(staged);
    }

    // The timestamp changes the address between requests, so that a cache does not answer with an
    // older version.json.
    const std::string url = mResCdnUrl + std::string(AssetSetting::CdnVersionDir) + "/" +
                            std::string(AssetSetting::VersionJsonName) + "?timestamp=" + LocalTimeDigits();
    DownloadVoPtr vo = DownloadVo::ForFile(std::string(AssetSetting::VersionJsonName), url, staged, FlowTag);
    Log("version.json请求地址：" + url);
    // One exit for the failures of both modes: the code reaches the scripts, or loginCheck hears
    // false.
    const auto answer = [this, loginCheck](int code) {
        if (loginCheck) loginCheck(false);
        else ResDownLoadHandler::SetState(UpdateState::ReadCdnVersion, {std::int64_t{code}});
    };
    vo->ErrorFun = [this, answer](DownloadVo& file, const std::string& message, bool isOutRetryCount) {
        // Attempts that will be retried are not reported; only the last one is.
        if (!isOutRetryCount) return;
        Warning(file.SavePath + "下载出错：" + message + "\n" + file.DownUrl);
        answer(1);
    };
    vo->CompleteFun = [this, answer, loginCheck, lastTempVersion](DownloadVo& file, bool) {
        if (!fs::exists(file.SavePath)) return answer(2);
        FileVersionManager* versions = FileVersionManager::Instance();
        const std::string text = ReadText(file.SavePath);
        int version = -1;
        try {
            versions->SetServerVersionJsonData(text);
            version = ParseVersion(versions->GetServerVersionValue(std::string(AssetSetting::VersionKey)));
        } catch (const std::exception&) {
            version = -1;
        }
        if (version == -1) {
            Error(file.SavePath + "解析出服务器版本号异常:" + text);
            return answer(3);
        }
        // Partial files staged for another version must not be resumed into this one.
        if (lastTempVersion != -1 && lastTempVersion != version) RemoveTree(GetDownLoadDir(-1));
        versions->ServerVersion = VersionCode(version);
        Log("解析出服务器版本号:" + std::to_string(version));
        if (!loginCheck) {
            ResDownLoadHandler::SetState(UpdateState::ReadCdnVersion, {std::int64_t{4}});
            return;
        }
        // For a login check the file was only a probe. In the reporting mode it stays, marking the
        // version of the staged files until the next run reads it or SaveVersion removes it.
        fs::remove(file.SavePath);
        loginCheck(versions->GetVersionState() == VersionState::LatestVersion);
    };
    DownloadManager::Instance()->DownloadAsync(vo, 0, 0);
}

// Needs both version codes, so it follows the two reading steps. The scripts hear 0 first, then
// the code of the outcome.
void ResDownLoadManager::CompareVersion() {
    FileVersionManager* versions = FileVersionManager::Instance();
    Log("客户端版本号:" + std::to_string(versions->ClientVersion.Version) +
        " 服务器版本号:" + std::to_string(versions->ServerVersion.Version));
    ResDownLoadHandler::SetState(UpdateState::CompareVersion, {std::int64_t{0}});
    struct Outcome {
        const char* message;
        std::int64_t code;
    };
    // at() throws for a state without a row, so a new VersionState needs its entry here.
    static const std::map<VersionState, Outcome> outcomes = {
        {VersionState::Error, {"版本号校验异常", 1}},        {VersionState::PackageUpdate, {"需要换包更新", 2}},
        {VersionState::ModuleUpdate, {"需要版本更新", 5}},   {VersionState::HotFixUpdate, {"需要热更新", 4}},
        {VersionState::LatestVersion, {"当前已是最新版本", 3}}};
    const Outcome& outcome = outcomes.at(versions->GetVersionState());
    Log(outcome.message);
    ResDownLoadHandler::SetState(UpdateState::CompareVersion, {outcome.code});
}

// The scripts hear 0 when the server document has no usable list size, otherwise 1 and then the
// outcome: 2 when a staged list was reused, 6 after a download, 4 when the download or the reading
// of the lists failed, 5 when the finished file is missing. Reports with 3 carry progress in
// between.
void ResDownLoadManager::StartReadFileList(bool isReDownload) {
    Log("检查资源列表文件");
    FileVersionManager* versions = FileVersionManager::Instance();
    // ParseVersion serves as a plain integer parser here; a missing member comes back as "" and
    // gives -1.
    const int size = ParseVersion(versions->GetServerVersionValue(std::string(AssetSetting::FileListSizeKey)));
    if (size < 0) {
        ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion, {std::int64_t{0}});
        return;
    }
    ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion, {std::int64_t{1}});
    const std::string staged = StagedServerListPath();
    const std::string md5 = versions->GetServerVersionValue(std::string(AssetSetting::FileListMd5Key));
    // A staged list is reused only when it is the list this server version names.
    if (fs::exists(staged) && (isReDownload || Md5OfFile(staged) != md5)) fs::remove(staged);
    // Both ways to a staged list end here, and the argument is the code that tells them apart when
    // the lists are good.
    const auto readLists = [versions](std::int64_t success) {
        versions->CreateFileListDic([success](bool ok) {
            ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion, {ok ? success : std::int64_t{4}});
        });
    };
    // A list that is still here has passed the digest check above, so the download is skipped.
    if (fs::exists(staged)) {
        readLists(2);
        return;
    }
    std::string listName = versions->GetServerVersionValue(std::string(AssetSetting::FileListAppendHashNameKey));
    // A server document that names no hashed list falls back to the plain file name.
    if (listName.empty()) listName = std::string(AssetSetting::FileListName);
    // The digest in the query gives each list its own address, so that a cache does not serve an
    // earlier one.
    const std::string url = mResCdnUrl + std::string(AssetSetting::CdnVersionDir) + "/" + listName + "?v=" + md5;
    DownloadVoPtr vo = DownloadVo::ForFile(FileVersionManager::GetServerFileListName(), url, staged, FlowTag);
    vo->TotalSize = size;
    vo->MD5 = md5;
    Log("开始下载资源配置文件（url：" + url + "）");
    vo->ProgressFun = [](DownloadVo&, std::int64_t received, std::int64_t total) {
        // After the 3 come 0 of 1 files, then the received and total sizes in KB.
        ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion,
                                     {std::int64_t{3}, std::int64_t{0}, std::int64_t{1}, Kb(received), Kb(total)});
    };
    vo->ErrorFun = [this](DownloadVo& file, const std::string& message, bool isOutRetryCount) {
        if (!isOutRetryCount) return;
        Warning(file.Name + "下载出错： " + message + "\n" + file.DownUrl);
        ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion, {std::int64_t{4}});
    };
    vo->CompleteFun = [readLists](DownloadVo& file, bool) {
        if (fs::exists(file.SavePath)) readLists(6);
        else ResDownLoadHandler::SetState(UpdateState::CompareAssetVersion, {std::int64_t{5}});
    };
    DownloadManager::Instance()->DownloadAsync(vo, 0, 0);
}

// Downloads the pending files of several modules as one request with a shared progress and a
// shared outcome. If even one of the modules is busy, the whole call is ignored and nothing is
// reported.
void ResDownLoadManager::ReadyDownloadList(int specialLimitSpeed, int delayMilliSeconds,
                                           const std::vector<int>& moduleTypeList) {
    if (IsModuleAssetsDownloading(moduleTypeList)) return;
    // Marks the modules as busy. The mark outlasts the download and falls when Tick handles the
    // move result or when the module is cancelled.
    mDownLoadModuleTypeList.insert(mDownLoadModuleTypeList.end(), moduleTypeList.begin(), moduleTypeList.end());
    FileVersionManager* versions = FileVersionManager::Instance();
    const std::vector<FileVersionVo> files = versions->GetDownLoadFileList(moduleTypeList);
    // With nothing to fetch there is nothing to move either: the mark is taken back and success is
    // reported at once for all the modules.
    if (files.empty()) {
        for (const int module : moduleTypeList) Drop(mDownLoadModuleTypeList, module);
        ResDownLoadHandler::SetState(UpdateState::DownloadFilesSuc, ModuleArgs(moduleTypeList));
        return;
    }

    auto request = std::make_shared<Request>();
    request->moduleTypeList = moduleTypeList;
    request->downloadMaxCount = static_cast<int>(files.size());
    std::vector<DownloadVoPtr> downloads;
    for (const FileVersionVo& file : files) {
        const std::string name = file.Name.value_or("");
        // A file of 1000 bytes with 400 already staged starts with 400 counted and adds 600 to the
        // need, so earlier bytes do not show up as progress of this request.
        const std::int64_t present = versions->GetExistSize(name);
        request->downloadSizeDic[name] = present;
        request->needDownLoadSize += file.TotalSize - present;
        const std::string savePath = GetDownLoadSavePath(file);
        // A name may contain subfolders, which must exist below the staging folder before the file
        // is written.
        fs::create_directories(fs::path(savePath).parent_path());
        DownloadVoPtr vo = DownloadVo::ForFile(name, mResCdnUrl + GetUrlName(file) + "?v=" + file.FileMd5.value_or(""), savePath, FlowTag);
        vo->TempSavePath = GetTempDownLoadSavePath(file);
        vo->FileType = file.FileType;
        vo->ModuleType = file.ModuleType;
        vo->TotalSize = file.TotalSize;
        vo->MD5 = file.FileMd5.value_or("");
        // Weak, so that the callbacks do not keep a request alive that was already failed,
        // finished or cancelled; once it is gone, lock() gives null and the callback does nothing.
        std::weak_ptr<Request> weak = request;
        vo->ProgressFun = [this, weak](DownloadVo& vo, std::int64_t received, std::int64_t) {
            if (auto open = weak.lock()) OnProgress(*open, vo, received);
        };
        vo->CompleteFun = [this, weak](DownloadVo& vo, bool isCanceled) {
            if (auto open = weak.lock()) OnComplete(open, vo, isCanceled);
        };
        vo->ErrorFun = [this, weak](DownloadVo& vo, const std::string& message, bool isOutRetryCount) {
            if (auto open = weak.lock()) OnError(open, vo, message, isOutRetryCount);
        };
        downloads.push_back(std::move(vo));
    }
    // Once this method returns, the entry in mRequests is what keeps the request alive. It is
    // added before the first download starts.
    mRequests.push_back(request);
    DownloadManager* downloader = DownloadManager::Instance();
    for (std::size_t i = 0; i < downloads.size(); ++i) {
        // The first MAX_THREAD_COUNT downloads start one delay apart. With a delay of 50 and 20
        // threads, files 0 to 19 get 0, 50 and so on up to 950, and later ones get -1.
        const bool staggered = static_cast<int>(i) < downloader->MAX_THREAD_COUNT;
        downloader->DownloadAsync(downloads[i], specialLimitSpeed, staggered ? static_cast<int>(i) * delayMilliSeconds : -1);
    }
}

void ResDownLoadManager::OnProgress(Request& request, const DownloadVo& file, std::int64_t received) {
    if (request.closed) return;
    // Only growth counts. With 400 counted, a report of 700 adds 300. If the file then starts over
    // and reports 100, nothing is added and 700 stays counted, and a later 900 adds 200. The sum
    // therefore never falls.
    std::int64_t& counted = request.downloadSizeDic[file.Name];
    request.downloadedSize += std::max<std::int64_t>(0, received - counted);
    counted = std::max(received, counted);
    const std::int64_t needKb = Kb(request.needDownLoadSize);
    // Nothing left to fetch reads as done.
    const float done = needKb == 0 ? 1.0f : static_cast<float>(Kb(request.downloadedSize)) / static_cast<float>(needKb);
    // Turns the share into whole steps, and a smaller ratio gives finer ones: a quarter done is
    // step 25 at ratio 1 and step 50 at ratio 0.5.
    const float value = std::floor(done * 100.0f * (1.0f / mFrequencyRatio));
    // Progress can arrive far more often than the step changes; an unchanged step is not sent to
    // the scripts again.
    if (request.progress != -1 && request.progress == value) return;
    request.progress = value;
    ResDownLoadHandler::SetState(UpdateState::DownloadFiles,
                                 {std::int64_t{file.ModuleType}, std::int64_t{request.downloadCount},
                                  std::int64_t{request.downloadMaxCount}, Kb(request.downloadedSize), needKb});
}

// Takes the shared pointer because erasing the request from mRequests may drop the only other
// reference while it is still read here.
void ResDownLoadManager::OnComplete(const std::shared_ptr<Request>& request, const DownloadVo& file, bool isCanceled) {
    if (isCanceled || request->closed) return;
    // A finished file shows that the connection works, so the run of failures starts again.
    request->errorNowCount = 0;
    request->downloadCount += 1;
    if (request->downloadCount >= request->downloadMaxCount) {
        // Closed and taken out before the report, so that script code running inside it no longer
        // meets an open request.
        request->closed = true;
        std::erase(mRequests, request);
        if (IsPrintLog) {
            engine::Debug::LogWarning("资源下载完成：" + file.DownUrl + "，数量：" + std::to_string(request->downloadCount) + "/" +
                                      std::to_string(request->downloadMaxCount) + "，大小：" +
                                      std::to_string(Kb(request->downloadedSize)) + "/" +
                                      std::to_string(Kb(request->needDownLoadSize)) + "KB\n");
        }
        // Sent past the step check in OnProgress, so the scripts do get the full file count even
        // when the step did not change.
        ResDownLoadHandler::SetState(UpdateState::DownloadFiles,
                                     {std::int64_t{file.ModuleType}, std::int64_t{request->downloadCount},
                                      std::int64_t{request->downloadMaxCount}, Kb(request->downloadedSize),
                                      Kb(request->needDownLoadSize)});
        // The modules stay marked as busy. Their final result comes from Tick after the move.
        HandOverToMove(request->moduleTypeList);
        return;
    }
    // No file is left to wait for, but some have failed: with 10 files, 8 finished and 2 in
    // errorList end the request as failed.
    if (static_cast<int>(request->errorList.size()) + request->downloadCount >= request->downloadMaxCount) {
        FailRequest(request);
    }
}

// Two rules end a request. Ten failed attempts in a row, retried ones included, fail it at once. A
// single file out of retries is only noted, and the others go on until each file has finished or
// failed.
void ResDownLoadManager::OnError(const std::shared_ptr<Request>& request, const DownloadVo& file, const std::string& message,
                                 bool isOutRetryCount) {
    if (request->closed) return;
    request->errorNowCount += 1;
    if (request->errorNowCount >= request->errorLiminCount) {
        if (IsPrintLog) {
            engine::Debug::LogError("连续失败" + std::to_string(request->errorLiminCount) + "个认定失败：" + file.DownUrl + " " +
                                    message + "\n");
        }
        FailRequest(request);
        return;
    }
    if (!isOutRetryCount) return;
    if (IsPrintLog) engine::Debug::LogError("单个资源连续几次下载都出错：" + file.DownUrl + " " + message + "\n");
    request->errorList.push_back(file.Name);
    // The same test as in OnComplete is needed here because the last file to settle may be a
    // failing one.
    if (static_cast<int>(request->errorList.size()) + request->downloadCount >= request->downloadMaxCount) {
        FailRequest(request);
    }
}

void ResDownLoadManager::FailRequest(const std::shared_ptr<Request>& request) {
    // Closing comes first, so callbacks set off by the cancelling below return at once and the
    // failure is reported a single time.
    request->closed = true;
    std::erase(mRequests, request);
    // The staged files are kept, so a later request can go on from them.
    for (const int module : request->moduleTypeList) CancelDownloadingModuleAssets(module, false);
    ResDownLoadHandler::SetState(UpdateState::DownloadFilesFail, ModuleArgs(request->moduleTypeList));
}

void ResDownLoadManager::CloseRequestsOf(int moduleType) {
    std::erase_if(mRequests, [moduleType](const std::shared_ptr<Request>& request) {
        // A request is closed as a whole: cancelling module 1 also ends a request made for modules
        // 1 and 2.
        if (!Holds(request->moduleTypeList, moduleType)) return false;
        request->closed = true;
        return true;
    });
}

bool ResDownLoadManager::IsModuleAssetsDownloading(const std::vector<int>& moduleTypeList) const {
    return std::any_of(moduleTypeList.begin(), moduleTypeList.end(),
                       [this](int module) { return Holds(mDownLoadModuleTypeList, module); });
}

// Answers true only when the downloader had something to stop for the module. The staged files go
// only then, and only if isDelDownload asks for it.
bool ResDownLoadManager::CancelDownloadingModuleAssets(int moduleType, bool isDelDownload) {
    // A module whose files are being renamed right now cannot be cancelled, as some of them may
    // already be installed.
    if (moduleType == mMovingModuleType) return false;
    {
        std::lock_guard lock(mMoveLock);
        // A module that is fully downloaded but not yet moved leaves the queue, and a finished
        // move not yet handled by Tick is dropped as well.
        Drop(mWaitingMoveAssetsList, moduleType);
        Drop(mMoveSucAssetsList, moduleType);
    }
    bool result = false;
    DownloadManager* downloader = DownloadManager::Instance();
    if (downloader->StopDownload(moduleType, FlowTag)) {
        Drop(mDownLoadModuleTypeList, moduleType);
        CloseRequestsOf(moduleType);
        if (isDelDownload) RemoveTree(GetDownLoadDir(moduleType));
        result = true;
    }
    if (mDownLoadModuleTypeList.empty()) downloader->StopDownload(-1, FlowTag);
    return result;
}

bool ResDownLoadManager::CancelAllDownloadingAssets(bool isDelDownload) {
    {
        std::lock_guard lock(mMoveLock);
        // Refused as a whole while the mover has work, or while a finished move still waits for
        // Tick to enter it in the client list.
        if (mMovingModuleType != -1 || !mWaitingMoveAssetsList.empty() || !mMoveSucAssetsList.empty()) return false;
    }
    bool all = true;
    // A copy, because each cancel edits the member list.
    const std::vector<int> modules = mDownLoadModuleTypeList;
    // The call stands left of &&, so each module is cancelled even after an earlier one answered
    // false.
    for (const int module : modules) all = CancelDownloadingModuleAssets(module, isDelDownload) && all;
    return all;
}

bool ResDownLoadManager::DelDownloadedModuleAssets(int moduleType) {
    // Refused while the module is downloading or moving, since its files and list entries are
    // still about to change.
    if (Holds(mDownLoadModuleTypeList, moduleType) || moduleType == mMovingModuleType) return false;
    FileVersionManager::Instance()->DelClientFileConfig(moduleType);
    return true;
}

void ResDownLoadManager::HandOverToMove(const std::vector<int>& modules) {
    std::lock_guard lock(mMoveLock);
    for (const int module : modules) {
        // A module already waiting is not queued twice.
        if (!Holds(mWaitingMoveAssetsList, module)) mWaitingMoveAssetsList.push_back(module);
    }
    // The running mover looks at the queue under this same lock before it ends, so it picks up the
    // modules just added.
    if (mMoveThreadAlive) return;
    // The join is needed because assigning to a std::thread that is still joinable terminates the
    // program. It cannot deadlock: the mover clears mMoveThreadAlive under the lock and does not
    // take the lock again.
    if (mThreadMoveAssets.joinable()) mThreadMoveAssets.join();  // it has left its loop already
    mMoveThreadAlive = true;
    mThreadMoveAssets = std::thread([this] { MoveLoop(); });
}

// Runs on the mover thread, one module after another. The lock is held only around the queues,
// never during the renames, so the main thread does not wait for the disk.
void ResDownLoadManager::MoveLoop() {
    int module = -1;
    {
        std::lock_guard lock(mMoveLock);
        module = mWaitingMoveAssetsList.front();
        mMovingModuleType = module;
        mWaitingMoveAssetsList.erase(mWaitingMoveAssetsList.begin());
    }
    for (;;) {
        // Starts as false, so a filesystem exception from the move counts as a failed module and
        // does not end the thread.
        bool moved = false;
        try {
            moved = MoveStagedFiles(module);
        } catch (const std::exception& error) {
            engine::Debug::LogError("资源移动失败：" + GetDownLoadDir(module) + " " + error.what());
        }
        std::lock_guard lock(mMoveLock);
        (moved ? mMoveSucAssetsList : mMoveFailAssetsList).push_back(module);
        // The next module is taken in the same step, so the tick sees one closing report per run.
        if (mWaitingMoveAssetsList.empty() || mStopMoving) {
            // Both are set under the lock, so HandOverToMove sees either a mover that will take
            // its modules or one that is done.
            mMovingModuleType = -1;
            mMoveThreadAlive = false;
            return;
        }
        module = mWaitingMoveAssetsList.front();
        mMovingModuleType = module;
        mWaitingMoveAssetsList.erase(mWaitingMoveAssetsList.begin());
    }
}

// The direct way without the mover thread: it moves on the calling thread, and the client list is
// updated and saved only when each file went over.
bool ResDownLoadManager::MoveDownloadAssets(int moduleType) {
    if (!MoveStagedFiles(moduleType)) return false;
    FileVersionManager::Instance()->UpdateClientFileConfig(moduleType);
    return true;
}

// Renames the staged files of a module into the installed tree at the same relative paths,
// counting them for Tick. A rename that fails throws to the caller and leaves the rest staged.
bool ResDownLoadManager::MoveStagedFiles(int moduleType) {
    const std::string folder = GetDownLoadDir(moduleType);
    // Without a staging folder there is nothing to move, which counts as success.
    if (!fs::exists(folder)) return true;
    // The files are gathered first because renaming them during the walk would change the tree
    // being walked.
    std::vector<fs::path> files;
    // A partial file left in the staging folder belongs to no finished file: it goes with the
    // folder instead of into the installed tree.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() != ".temp") files.push_back(entry.path());
    }
    mMovingModuleFileMovedCount = 0;
    mMovingModuleFileMoveTotalCount = static_cast<int>(files.size());
    for (const fs::path& file : files) {
        // A stop leaves the remaining files staged and those already renamed installed. The move
        // then counts as failed, so the client list is not updated.
        if (mStopMoving) return false;
        // The + 1 skips the slash after the folder: for the folder DownLoad/3, the file
        // DownLoad/3/ui/a.bin gives ui/a.bin.
        const std::string relative = file.generic_string().substr(folder.size() + 1);
        const fs::path target = PathUtil::GetPersistentAssetsWPath(relative);
        fs::create_directories(target.parent_path());
        // rename(2) replaces the installed file in one step: at every moment one of the two
        // versions lies in its place.
        fs::rename(file, target);
        mMovingModuleFileMovedCount += 1;
    }
    fs::remove_all(folder);
    return true;
}

void ResDownLoadManager::StopMoveAssets() {
    mStopMoving = true;
    std::thread mover;
    {
        std::lock_guard lock(mMoveLock);
        // The thread is taken out under the lock but joined outside it, because the mover needs
        // the same lock to finish and would otherwise wait forever.
        mover = std::move(mThreadMoveAssets);
    }
    if (mover.joinable()) mover.join();
    // Cleared after the join, so a later hand-over can move files again.
    mStopMoving = false;
}

// Reports the move's progress, then handles at most one finished module per call. Here, on the
// ticking thread, results of the mover reach the client list and the scripts.
void ResDownLoadManager::Tick(float) {
    // The mover goes on changing these values, so each is read once and the rest of the progress
    // part works on the copies.
    const int moving = mMovingModuleType;
    const int movedCount = mMovingModuleFileMovedCount;
    const int totalCount = mMovingModuleFileMoveTotalCount;
    if (moving == -1) {
        // The mover has stopped but its last counts are still there: one closing report with -1
        // goes out, and the zeroing below keeps the next tick from repeating it.
        if (movedCount > 0 && totalCount > 0) {
            ResDownLoadHandler::SetState(UpdateState::DownloadFilesMove,
                                         {std::int64_t{-1}, std::int64_t{movedCount}, std::int64_t{totalCount}});
        }
        mMovingModuleFileMovedCount = 0;
        mMovingModuleFileMoveTotalCount = 0;
        mMovingModuleFileProgress = -1;
    } else if (totalCount > 0) {
        // Whole percents: 3 of 8 files give 37. A report goes out only when this number changes.
        const float pct = std::floor(static_cast<float>(movedCount) / static_cast<float>(totalCount) * 100.0f);
        if (mMovingModuleFileProgress == -1 || mMovingModuleFileProgress != pct) {
            mMovingModuleFileProgress = pct;
            ResDownLoadHandler::SetState(UpdateState::DownloadFilesMove,
                                         {std::int64_t{moving}, std::int64_t{movedCount}, std::int64_t{totalCount}});
        }
    }
    int succeeded = -1;
    int failed = -1;
    {
        // The result is taken under the lock and handled after it is released, so saving the list
        // and running script code do not hold up the mover. A failure waits until no success is
        // queued.
        std::lock_guard lock(mMoveLock);
        if (!mMoveSucAssetsList.empty()) {
            succeeded = mMoveSucAssetsList.front();
            mMoveSucAssetsList.erase(mMoveSucAssetsList.begin());
        } else if (!mMoveFailAssetsList.empty()) {
            failed = mMoveFailAssetsList.front();
            mMoveFailAssetsList.erase(mMoveFailAssetsList.begin());
        }
    }
    if (succeeded != -1) {
        // The moved files enter the client list, and the list is saved, before the scripts hear.
        FileVersionManager::Instance()->UpdateClientFileConfig(succeeded);
        // From here on the module can be requested again, even by the script that hears the report
        // below.
        Drop(mDownLoadModuleTypeList, succeeded);
        ResDownLoadHandler::SetState(UpdateState::DownloadFilesSuc, {std::int64_t{succeeded}});
    } else if (failed != -1) {
        // The staged files stay, so a later request resumes from them.
        Drop(mDownLoadModuleTypeList, failed);
        ResDownLoadHandler::SetState(UpdateState::DownloadFilesFail, {std::int64_t{failed}});
    }
}

// Makes the server version the installed one; call it once the needed modules are in place.
void ResDownLoadManager::SaveVersion() {
    ResDownLoadHandler::SetState(UpdateState::SaveVersion);
    FileVersionManager* versions = FileVersionManager::Instance();
    versions->ClientVersion = versions->ServerVersion;
    // Read before the next save, which replaces the client document with the server's and with it
    // this member.
    const std::string keep = versions->GetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey));
    const std::string path = PersistentVersionPath();
    versions->SaveServerVersionDicToFile(path);
    // Puts the client's own value back and writes the file a second time. If the client had none,
    // the empty value is ignored and the server's stays.
    versions->SetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey), keep);
    versions->SaveClientVersionDicToFile(path);
    std::error_code ignored;
    // The staged documents go last, after the new version is written. Failing to delete them is no
    // error, as the next run checks them again.
    fs::remove(StagedServerVersionPath(), ignored);
    fs::remove(StagedServerListPath(), ignored);
    ResDownLoadHandler::SetState(UpdateState::Finished);
}

void ResDownLoadManager::CleanGameRes(const std::function<void()>& callFun) {
    ApplicationUtil::CleanGameRes(true, true);
    if (callFun) callFun();
}

// -1 names the root that holds the folders of all modules, so removing it clears the whole staging
// area; module 3 gives DownLoad/3.
std::string ResDownLoadManager::GetDownLoadDir(int moduleType) {
    const std::string dir = moduleType == -1 ? std::string(kDownLoadDir) : std::string(kDownLoadDir) + "/" + std::to_string(moduleType);
    return PathUtil::GetPersistentAssetsWPath(dir);
}

}  // namespace Qolibs

/*
 * Works out which sub-zip packages still have to be downloaded and keeps the record of files
 * already unpacked from them. Init starts a coroutine that resets the state, reads the client's
 * file list, fetches the version record and two lists from the CDN and restores the local record;
 * GetNeedDownloadInfo then compares the lists with that record. After each wait the coroutine
 * gives up if a newer generation has begun. The record in memory is guarded by mVariableLock.
 * Signs in PlayerPrefs outlast the process, and the start-up checks use them to find an
 * interrupted run.
 */
#include "resources/update/ZipDownLoadManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/log/Debuger.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/io/PathUtil.h"
#include "core/io/StorageUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Debug.h"
#include "resources/download/DownloadManager.h"
#include "resources/download/UrlPath.h"
#include "resources/tasks/CpuIntensiveTask.h"
#include "resources/tasks/CpuIntensiveTaskAsync.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/zip/ZipStaging.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {

// Lets Existing() answer without creating the manager. It is null before the first Instance() call
// and again once the destructor has begun.
ZipDownLoadManager* existing = nullptr;

// Callers have to go by the result, not by value: "12a" returns false but has already written 12,
// while a text without leading digits or an overflowing number leaves value as it was.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The error_code form does not throw when the removal fails, and a path that does not exist is no
// error, so callers need no check beforehand.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Fetches one file of the zip flow on the calling thread; true when a file lies at `savePath`.
bool FetchFile(const std::string& name, const std::string& url, const std::string& savePath, const std::string& md5) {
    DownloadVoPtr request = DownloadVo::ForFile(name, url, savePath, ZipDownLoadManager::FlowTag);
    request->MD5 = md5;
    DownloadManager::Instance()->DownloadSync(request, 0);
    // Success is judged by the file being there, so a copy from an earlier run counts too.
    // GetSubZipVersionJson moves its old copy away for this reason.
    return fs::exists(savePath);
}

// Fetches one list of the zip flow and writes its entries into `dict` by key; a missing or
// unreadable file is logged and leaves `dict` as it was.
template <class Entry>
void FetchList(const std::string& base, const std::string& fileName, const std::string& md5, Dictionary<std::string, Entry>& dict) {
    // The name can come from the downloaded version record and becomes part of a local path, so
    // anything but a plain file name is refused before the path is built.
    if (!ZipStaging::IsPlainFileName(fileName)) {
        Debuger::Error(fileName + " 不是文件名，拒绝下载");
        return;
    }
    const std::string path = PathUtil::GetZipPersistentAssetsWPath(fileName);
    // The checksum in the query gives changed content a new URL, so a cache keyed by URL does not
    // answer with an older list. The result is ignored because the next line tests for the file
    // itself.
    FetchFile(fileName, CombineUrls(base, fileName) + "?v=" + md5, path, md5);
    if (!fs::exists(path)) {
        Debuger::Error(fileName + " 不存在， 路径：" + path);
        return;
    }
    auto list = BinaryUtil::Deserialize<Entry>(path);
    if (!list) {
        Debuger::Error(fileName + " 反序列化失败， 路径：" + path);
        return;
    }
    for (const auto& [key, value] : *list) dict[key] = value;
}

}  // namespace

// Parsing runs without exceptions: broken or empty text gives a value that is not an object, and
// so null. A field that is absent keeps its default, which lets GetAllSubZipInfo fall back to the
// fixed list names.
std::unique_ptr<ZipDownLoadManager::SubZipVersionData> ZipDownLoadManager::SubZipVersionData::Parse(const std::string& json) {
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) return nullptr;
    auto data = std::make_unique<SubZipVersionData>();
    const std::pair<const char*, std::string*> fields[] = {
        {"packageVersion", &data->packageVersion},
        {"packageProjectVersion", &data->packageProjectVersion},
        {"packageArtVersion", &data->packageArtVersion},
        {"packTime", &data->packTime},
        {"subZipListMd5", &data->subZipListMd5},
        {"subZipListSize", &data->subZipListSize},
        {"subZipFileListMd5", &data->subZipFileListMd5},
        {"subZipFileListSize", &data->subZipFileListSize},
        {"subZipListContentCount", &data->subZipListContentCount},
        {"subZipListContentSize", &data->subZipListContentSize},
        {"subZipListAppendHashNameKey", &data->subZipListAppendHashNameKey},
        {"subZipFileListAppendHashNameKey", &data->subZipFileListAppendHashNameKey},
    };
    for (const auto& [key, field] : fields) {
        const auto value = document.find(key);
        if (value == document.end()) continue;
        // One field of the wrong type rejects the whole record: a count written as 12 instead of
        // "12" gives null.
        if (!value->is_string()) return nullptr;
        *field = value->get<std::string>();
    }
    return data;
}

ZipDownLoadManager* ZipDownLoadManager::Instance() {
    static ZipDownLoadManager instance;
    existing = &instance;
    return &instance;
}

ZipDownLoadManager* ZipDownLoadManager::Existing() { return existing; }

ZipDownLoadManager::ZipDownLoadManager() { RefreshPaths(); }

// The slashes at the end are stripped because GetGameResPath and GetZipGameResPath add their own.
// The record's path is taken whole from PathUtil and needs no such step.
void ZipDownLoadManager::RefreshPaths() {
    mZipPersistentAssetsWPath = PathUtil::GetZipPersistentAssetsWPath("");
    mPersistentAssetsWPath = PathUtil::GetPersistentAssetsWPath("");
    mLocalSuccessfullyDecompressedFilePath = PathUtil::GetZipPersistentAssetsWPath(LOCAL_SUCCESSFULLY_DECOMPRESSED_FILE_LIST);
    while (!mZipPersistentAssetsWPath.empty() && mZipPersistentAssetsWPath.back() == '/') mZipPersistentAssetsWPath.pop_back();
    while (!mPersistentAssetsWPath.empty() && mPersistentAssetsWPath.back() == '/') mPersistentAssetsWPath.pop_back();
}

ZipDownLoadManager::~ZipDownLoadManager() {
    existing = nullptr;
    DisposePipelines();
}

// Zero and negative values are ignored and the earlier limit stays. A valid one is also passed on
// to the shared task pool, not only kept here.
void ZipDownLoadManager::SetMAX_THREADS(int value) {
    if (value <= 0) return;
    sMaxThreads = value;
    CpuIntensiveTaskAsync::SetMaxThreads(value, CpuIntensiveTaskAsync::TaskType::Default);
}

void ZipDownLoadManager::Trace(const std::string& line) const {
    if (TestCode) Debuger::Log(line);
}

void ZipDownLoadManager::SetSign(const char* key, int value) {
    StorageUtil::SaveInt(key, value);
    // The signs exist for crash recovery: they reach the disk as soon as they change.
    engine::PlayerPrefs::Save();
}

std::string ZipDownLoadManager::GetGameResPath(const std::string& fileName) const { return mPersistentAssetsWPath + "/" + fileName; }

std::string ZipDownLoadManager::GetZipGameResPath(const std::string& fileName) const {
    return mZipPersistentAssetsWPath + "/" + fileName;
}

bool ZipDownLoadManager::IsHasMatchSign() const { return engine::PlayerPrefs::GetInt(ZIP_DOWNLOADING_CORE_FILR) == 1; }

void ZipDownLoadManager::DelMatchSign() { SetSign(ZIP_DOWNLOADING_CORE_FILR, 0); }

// The client's value wins whenever it is not empty: "0" there gives false even if the server says
// "1". The server is asked only when the client has no value.
bool ZipDownLoadManager::GetIsNeedCheckZip() const {
    FileVersionManager* versions = FileVersionManager::Instance();
    std::string value = versions->GetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey));
    if (value.empty()) value = versions->GetServerVersionValue(std::string(AssetSetting::IsNeedLoadZipKey));
    return value == "1";
}

// A total of 0 means that no version record has been read, and gives -1 rather than "nothing
// left". Otherwise the rest is divided by 1024: total 4096 with 1024 processed gives 3.
float ZipDownLoadManager::GetZipSize() const {
    if (mTotalSize == 0) {
        Trace("mTotalSize为0，返回-1");
        return -1;
    }
    return static_cast<float>(mTotalSize - mProcessedSize) / 1024.0f;
}

// GetNeedDownloadInfo already returns the sum of the source sizes in size, and the loop adds them
// once more. The answer is therefore twice the packages' size over 1024: packages of 1024 and 2048
// give 6.
float ZipDownLoadManager::GetZipNeedFreeSize() {
    if (mState == ZipDownloadState::Uninitialized) return 0;
    std::int32_t count = 0;
    std::int64_t size = 0;
    const std::vector<ZipVersionVo> needed = GetNeedDownloadInfo(count, size);
    for (const ZipVersionVo& zip : needed) size += zip.SourceSize;
    return static_cast<float>(size) / 1024.0f;
}

// The rule is current <= update <= latest; breaking it, or an unreadable server version, gives -2.
// The defaults -1 and 0 of a first run keep the rule. Otherwise only the major part counts: update
// 1002003 gives 1 under latest 2000000 and 0 under latest 1009000.
int ZipDownLoadManager::CheckGameVersionStatus() {
    const int current = engine::PlayerPrefs::GetInt(ZipDownloadModuleCurrentVersion, -1);
    const int update = engine::PlayerPrefs::GetInt(ZipDownloadModuleUpdateVersion, 0);
    mCurrentZipVersion = current;
    mUpdateZipVersion = update;
    int latest = 0;
    const std::string latestText = FileVersionManager::Instance()->GetServerVersionValue(std::string(AssetSetting::VersionKey));
    // An unreadable server version cannot be compared: the bookkeeping counts as inconsistent.
    const bool readable = ParseWhole(latestText, latest);
    Trace("当前版本：" + std::to_string(current) + "， 更新版本：" + std::to_string(update) + "，最新版本：" + latestText);
    if (!readable || current > update || update > latest) {
        Debuger::Error("CheckGameVersionStatus 版本错误  : 当前版本：{0}， 更新版本：{1}，最新版本：{2}", current, update,
                       latestText);
        return -2;
    }
    return update / 1000000 < latest / 1000000 ? 1 : 0;
}

void ZipDownLoadManager::StopProgressUpdater() {
    if (mProgressUpdateCoroutine.IsRunning()) CoroutineMgr::Instance().StopCoroutine(mProgressUpdateCoroutine);
    mProgressUpdateCoroutine = {};
}

void ZipDownLoadManager::DisposePipelines() {
    for (const auto& pipeline : mZipMissionManagers) pipeline->Dispose();
    mZipMissionManagers.clear();
}

// Brings the run's state back to its start values before a new run. The progress, success and fail
// callbacks are dropped as well, so they have to be set after a reset to take effect. Init resets
// once at once, and its coroutine does so again through Reset.
void ZipDownLoadManager::ResetVariables() {
    RefreshPaths();
    mSubZipList = {};
    mSubZipFileList = {};
    DisposePipelines();
    {
        std::lock_guard lock(mVariableLock);
        mLocalSuccessfullyDecompressedFileList = {};
        mValidatedForClientList = {};
        mDirtyStateFlag = false;
    }
    mSubZipCdnUrl.clear();
    mErrorMissionTimer = std::make_unique<TaskTimerAsync>(static_cast<float>(ERROR_MISSION_TIMEOUT));
    // Each reset makes a new flag, and the timer's action holds that flag instead of this object.
    // An older timer that still fires sets its own old flag and cannot end the new run.
    mErrorTimerEnded = std::make_shared<std::atomic<bool>>(false);
    mErrorMissionTimer->TimerEndedAction = [ended = mErrorTimerEnded] { ended->store(true); };
    mProgressCall = nullptr;
    mSuccessCall = nullptr;
    mFailCall = nullptr;
    mSubZipVesionData.reset();
    mCurrentZipVersion = -1;
    mErrorCode = 0;
    mErrorMissoinCount = 0;
    mUpdateZipVersion = 0;
    mProcessedCount = 0;
    mTotalCount = 0;
    mProcessedSize = 0;
    mTotalSize = 0;
    mSavingFlag = false;
    StopProgressUpdater();
}

void ZipDownLoadManager::Init(IntCall resultCall) {
    // The downloader registers with the tick list as it is created, which only the main thread
    // may do; the flow's fetches on worker threads would otherwise be its first users.
    DownloadManager::Instance();
    // A new generation ends whatever run or initialisation was in progress.
    ++mGeneration;
    // Stopping the routines comes after the generation has moved on, so one that resumes all the
    // same finds itself out of date at its next check.
    for (const auto& routine : mRoutines) CoroutineMgr::Instance().StopCoroutine(routine);
    mRoutines.clear();
    ResetVariables();
    mRoutines.push_back(CoroutineMgr::Instance().StartCoroutine(InitCoroutine(std::move(resultCall))));
}

// Answers 0 when ready, 1 when no zip check is needed, -2 for inconsistent versions and -120 when
// the record or lists could not be had. A run replaced by a newer generation ends without an
// answer.
engine::Routine ZipDownLoadManager::InitCoroutine(IntCall resultCall) {
    // Kept for comparison after each co_await: Init, DelStartUpMatchSign and Shutdown all raise
    // mGeneration, and the members may by then belong to another run.
    const Generation generation = mGeneration;
    const auto result = [&resultCall](int code) {
        if (resultCall) resultCall(code);
    };
    if (LoopBehaviour* loop = LoopBehaviour::RequireInstance()) loop->AddLoopIns(this);
    Trace("开始检查版本");
    if (!GetIsNeedCheckZip()) {
        Trace("无需更新，不需要下载");
        result(1);
        co_return;
    }
    // Only -2 ends the run here. The answer 1, a new major version, is dealt with in
    // RestoreStateFromCache, which asks again and deletes the old record.
    if (CheckGameVersionStatus() == -2) {
        result(-2);
        co_return;
    }
    Trace("开始初始化操作");
    co_await Reset(generation, false, nullptr);
    if (!IsCurrent(generation)) co_return;
    co_await RsyncExternalData();
    if (!IsCurrent(generation)) co_return;
    mSubZipCdnUrl = CombineUrls(ResDownLoadManager::Instance()->ResCdnUrl(), std::string(AssetSetting::SubZipDir));
    Trace("mSubZipCdnUrl ： " + mSubZipCdnUrl);
    bool completed = false;
    co_await GetAllSubZipInfo(generation, [&completed](bool ok) { completed = ok; });
    if (!IsCurrent(generation)) co_return;
    if (!completed) {
        result(-120);
        co_return;
    }
    Trace("获取所有子Zip信息成功");
    co_await RestoreStateFromCache(generation);
    if (!IsCurrent(generation)) co_return;
    std::int32_t count = 0;
    std::int64_t size = 0;
    // Only the two out values are used here. Progress is the total less what is still missing: a
    // total of 100 files with 60 missing starts at 40.
    GetNeedDownloadInfo(count, size);
    mProcessedCount = mTotalCount - count;
    mProcessedSize = mTotalSize - size;
    Trace("mProcessedSize : " + std::to_string(mProcessedSize));
    mState = ZipDownloadState::Initialized;
    result(0);
}

// The record claims that its files lie in the "GameRes" folder, so it is deleted when that folder
// is gone, even if the caller did not ask for it. finallCall runs only while the generation is
// still current.
engine::Routine ZipDownLoadManager::Reset(Generation generation, bool isResetLocalFileList, std::function<void()> finallCall) {
    ResetVariables();
    if (isResetLocalFileList || !fs::exists(mPersistentAssetsWPath)) {
        CpuIntensiveTask remove([path = mLocalSuccessfullyDecompressedFilePath] { RemoveQuietly(path); });
        co_await remove.Run();
        if (!IsCurrent(generation)) co_return;
    }
    co_await RsyncExternalData();
    if (!IsCurrent(generation)) co_return;
    SetSign(ZipDownloadModuleEntered, EXIT_FLAG);
    SetSign(ZIP_DOWNLOADING_CORE_FILR, 0);
    if (finallCall) finallCall();
}

engine::Routine ZipDownLoadManager::RsyncExternalData() {
    if (FileVersionManager::Instance()->HasClientFileList()) co_return;
    std::optional<FileDic> list;
    // The worker writes into list by reference; the variable lives in this coroutine's frame,
    // which waits below until the read is over. A missing or unreadable file leaves it unset, and
    // an empty list is adopted.
    CpuIntensiveTask read([&list, path = FileVersionManager::ClientFileListReadPath()] {
        if (fs::exists(path)) list = BinaryUtil::Deserialize<FileVersionVo>(path);
    });
    co_await read.Run();
    if (!list) Trace(" mVersionFileList 读取失败");
    // A list step of the loose-file flow may have read it meanwhile; that one is kept.
    FileVersionManager::Instance()->AdoptClientFileList(list ? std::move(*list) : FileDic{});
}

const ZipDownLoadManager::FileDic& ZipDownLoadManager::versionFileList() const {
    return FileVersionManager::Instance()->GetClientFileListDic();
}

engine::Routine ZipDownLoadManager::GetSubZipVersionJson(Generation generation, bool& fetched) {
    // The local time in the query makes the address differ from one fetch to the next, so a cached
    // answer to an earlier one does not match.
    const std::string url = CombineUrls(mSubZipCdnUrl, std::string(AssetSetting::SubZipVersionJsonName)) + "?v=" + LocalTimeDigits();
    const std::string savePath = GetZipGameResPath(std::string(AssetSetting::SubZipVersionJsonName));
    std::string text;
    Trace("开始下载资源配置文件（url：" + url + "）");
    // The record is fetched afresh every time: the old copy is set aside first and comes back
    // only when the fetch fails.
    CpuIntensiveTask fetch([&text, url, savePath] {
        const std::string aside = savePath + ".old";
        std::error_code ignored;
        fs::create_directories(fs::path(savePath).parent_path(), ignored);
        if (fs::exists(savePath)) fs::rename(savePath, aside, ignored);
        if (!FetchFile(std::string(AssetSetting::SubZipVersionJsonName), url, savePath, "")) {
            if (fs::exists(aside)) fs::rename(aside, savePath, ignored);
        } else {
            RemoveQuietly(aside);
        }
        // After a failed fetch this reads the old copy that was put back, so the run can go on
        // with the previous record. With neither file present text stays empty and Parse gives
        // null.
        if (fs::exists(savePath)) text = BinaryUtil::FileToByte(savePath);
    });
    co_await fetch.Run();
    if (!IsCurrent(generation)) co_return;
    auto data = SubZipVersionData::Parse(text);
    std::int32_t count = 0;
    std::int64_t size = 0;
    // A count or size that is not a number makes the record unusable, as a missing one does.
    if (!data || !ParseWhole(data->subZipListContentCount, count) || !ParseWhole(data->subZipListContentSize, size)) {
        if (!text.empty()) Debuger::Error("subZipVersion.json 无法读取：" + savePath);
        fetched = false;
        co_return;
    }
    // The members change only after the record and both numbers have been read, so an unusable
    // record leaves the earlier totals alone.
    mSubZipVesionData = std::move(data);
    mTotalCount = count;
    mTotalSize = size;
    fetched = true;
}

// onCompleted is called once on every path, except when a newer generation has taken over; then
// nothing is reported and the members stay untouched.
engine::Routine ZipDownLoadManager::GetAllSubZipInfo(Generation generation, std::function<void(bool)> onCompleted) {
    if (!GetIsNeedCheckZip()) {
        if (mSuccessCall) mSuccessCall(1);
        onCompleted(false);
        co_return;
    }
    bool fetched = false;
    co_await GetSubZipVersionJson(generation, fetched);
    if (!IsCurrent(generation)) co_return;
    if (!fetched) {
        Fail(-52);
        onCompleted(false);
        co_return;
    }
    mCurrentZipVersion = engine::PlayerPrefs::GetInt(ZipDownloadModuleCurrentVersion, -1);
    int latest = 0;
    ParseWhole(FileVersionManager::Instance()->GetServerVersionValue(std::string(AssetSetting::VersionKey)), latest);
    const SubZipVersionData& record = *mSubZipVesionData;
    // A name given in the record replaces the fixed list name. Both names are worked out before
    // the wait, since a reset could free the record during it.
    const std::string listName =
        record.subZipListAppendHashNameKey.empty() ? std::string(AssetSetting::SubZipListName) : record.subZipListAppendHashNameKey;
    const std::string fileListName = record.subZipFileListAppendHashNameKey.empty() ? std::string(AssetSetting::SubZipFileListName)
                                                                                     : record.subZipFileListAppendHashNameKey;
    ZipDic zips;
    FileDic files;
    // The base address and checksums are copied into the task because a reset may clear
    // mSubZipCdnUrl and the record while the worker runs. The lists are filled as locals and moved
    // into the members only after the generation check.
    CpuIntensiveTask fetchLists([&, base = mSubZipCdnUrl, listMd5 = record.subZipListMd5, fileListMd5 = record.subZipFileListMd5] {
        FetchList(base, listName, listMd5, zips);
        FetchList(base, fileListName, fileListMd5, files);
    });
    co_await fetchLists.Run();
    if (!IsCurrent(generation)) co_return;
    mSubZipList = std::move(zips);
    mSubZipFileList = std::move(files);
    // A stored version of -1 means that none has been recorded yet. Both lists must have entries,
    // because GetNeedDownloadInfo goes from a file in one to its package in the other.
    if (mCurrentZipVersion == -1 || latest >= mCurrentZipVersion) {
        if (mSubZipList.Count() > 0 && mSubZipFileList.Count() > 0) {
            onCompleted(true);
            co_return;
        }
        Trace("subZipList.b 或 subZipFileList.b为空，无法进行下载");
        Fail(-50);
    } else {
        Trace("ZipDownLoadManager 内部错误，当前版本号大于最新版本号，当前版本号：" + std::to_string(mCurrentZipVersion) + " " +
              std::to_string(latest));
    }
    onCompleted(false);
}

engine::Routine ZipDownLoadManager::RestoreStateFromCache(Generation generation) {
    // A new major version makes the old record worthless. With it deleted, the test below fails
    // and the run starts with an empty list, so the packages of all files count as needed.
    if (CheckGameVersionStatus() == 1) {
        CpuIntensiveTask remove([record = mLocalSuccessfullyDecompressedFilePath,
                                 version = GetZipGameResPath(std::string(AssetSetting::SubZipVersionJsonName))] {
            RemoveQuietly(record);
            RemoveQuietly(version);
        });
        co_await remove.Run();
        if (!IsCurrent(generation)) co_return;
    }
    if (fs::exists(mLocalSuccessfullyDecompressedFilePath) && fs::exists(mPersistentAssetsWPath)) {
        mSavingFlag = true;
        std::optional<FileDic> record;
        CpuIntensiveTask read([&record, path = mLocalSuccessfullyDecompressedFilePath] {
            record = BinaryUtil::Deserialize<FileVersionVo>(path);
            // An unreadable record is deleted so that the next start does not stumble over it
            // again; this run carries on with an empty list.
            if (!record) RemoveQuietly(path);
        });
        co_await read.Run();
        if (!IsCurrent(generation)) co_return;
        mSavingFlag = false;
        FileDic kept;
        if (!record) {
            Trace("读取的状态为空，开始删除文件并重建列表");
        } else {
            const FileDic& clientList = FileVersionManager::Instance()->GetClientFileListDic();
            for (const auto& [name, vo] : *record) {
                const FileVersionVo* client = clientList.Find(name);
                const FileVersionVo* packaged = mSubZipFileList.Find(name);
                // An entry survives only if the record, the client's list and the sub-zip list
                // agree on its checksum. If the server now lists another one, the entry is dropped
                // and its package is fetched again.
                if (client && client->FileMd5 == vo.FileMd5 && packaged && packaged->FileMd5 == vo.FileMd5) kept.Add(name, vo);
            }
        }
        std::lock_guard lock(mVariableLock);
        mLocalSuccessfullyDecompressedFileList = std::move(kept);
    } else {
        Trace("需要的文件或目录不存在 : " + mLocalSuccessfullyDecompressedFilePath + " " + mPersistentAssetsWPath);
    }
    SetSign(ZipDownloadModuleEntered, EXIT_FLAG);
}

// Goes through the files, not the packages: one file missing from the record, or recorded with
// another CheckMd5, is enough to need its package. count is a number of files, 10 listed less 4
// recorded giving 6, while size adds up the source sizes of the chosen packages.
std::vector<ZipVersionVo> ZipDownLoadManager::GetNeedDownloadInfo(std::int32_t& count, std::int64_t& size) {
    std::vector<ZipVersionVo> needed;
    std::vector<std::string> collected;
    std::lock_guard lock(mVariableLock);
    count = static_cast<std::int32_t>(mSubZipFileList.Count()) - static_cast<std::int32_t>(mLocalSuccessfullyDecompressedFileList.Count());
    size = 0;
    for (const auto& [name, vo] : mSubZipFileList) {
        const FileVersionVo* done = mLocalSuccessfullyDecompressedFileList.Find(name);
        if (done && done->CheckMd5 == vo.CheckMd5) continue;
        const std::string zipName = vo.ZipName.value_or("");
        if (zipName.empty()) {
            Debuger::Error("ZipName is null, key : " + name);
            continue;
        }
        // A package holds many files but must be listed and counted once: three missing files of
        // the same package add its size a single time.
        if (std::find(collected.begin(), collected.end(), zipName) != collected.end()) continue;
        const ZipVersionVo* zip = mSubZipList.Find(zipName);
        if (!zip) {
            Debuger::Error("zipName : " + zipName + " not exist in SubZipList");
            continue;
        }
        // The name becomes the package's path below the zip folder.
        if (!ZipStaging::IsPlainFileName(zipName) || zip->Name != zipName) {
            Debuger::Error("zipName : " + zipName + " is not a plain file name");
            continue;
        }
        collected.push_back(zipName);
        needed.push_back(*zip);
        size += zip->SourceSize;
    }
    // Core packages move to the front. The sort is stable, so within each group the order in which
    // the files asked for their packages remains.
    std::stable_sort(needed.begin(), needed.end(), [](const ZipVersionVo& a, const ZipVersionVo& b) { return a.IsCoreRes && !b.IsCoreRes; });
    Trace("needDownloadSize : " + std::to_string(size) + ", 需要的zip包数量 ： " + std::to_string(needed.size()));
    return needed;
}

// Hands the version manager the listed files that the record does not contain, judged by name
// alone and not by checksum. Before initialisation it answers -110 and changes nothing.
void ZipDownLoadManager::RsyncZipDifferentFileData(IntCall call) {
    const auto answer = [&call](int code) {
        if (call) call(code);
    };
    if (mState == ZipDownloadState::Uninitialized) {
        Trace("状态未初始化");
        answer(-110);
        return;
    }
    FileDic different;
    {
        std::lock_guard lock(mVariableLock);
        for (const auto& [name, vo] : mSubZipFileList) {
            if (!mLocalSuccessfullyDecompressedFileList.ContainsKey(name)) different.Add(name, vo);
        }
    }
    // Called after the lock is released, so the version manager's work does not hold up other
    // users of the record.
    FileVersionManager::Instance()->AddZipListToClientDic(&different);
    mState = ZipDownloadState::Rsynced;
    answer(0);
}

// Rolls back the core files: their entries leave the record, so GetNeedDownloadInfo asks for their
// packages again. A record of 5 entries with 2 core ones keeps 3. Raising the generation also ends
// an Init still in progress, and a later one ends this rollback without calling finisCall.
void ZipDownLoadManager::DelStartUpMatchSign(std::function<void()> finisCall) {
    const Generation generation = ++mGeneration;
    mRoutines.push_back(CoroutineMgr::Instance().StartCoroutine(Reset(generation, false, [this, finisCall] {
        std::optional<FileDic> record;
        // Reset has emptied the list in memory, so the entries are read back from disk. With no
        // readable file, kept stays empty and an empty record is written.
        if (fs::exists(mLocalSuccessfullyDecompressedFilePath)) record = BinaryUtil::Deserialize<FileVersionVo>(mLocalSuccessfullyDecompressedFilePath);
        FileDic kept;
        if (record) {
            for (const auto& [name, vo] : *record) {
                if (!vo.IsCoreRes) kept.Add(name, vo);
            }
        }
        BinaryUtil::Serialize(kept, mLocalSuccessfullyDecompressedFilePath);
        {
            std::lock_guard lock(mVariableLock);
            mLocalSuccessfullyDecompressedFileList = std::move(kept);
        }
        SetSign(ZIP_DOWNLOADING_CORE_FILR, 0);
        if (finisCall) finisCall();
    })));
}

// Works on the calling thread and ends with finisCall, also after an error, which is only logged.
// Type 1 removes the record alone, type 2 the whole zip folder with the record in it; other values
// delete nothing.
void ZipDownLoadManager::DelZipResources(int deleteType, std::function<void()> finisCall) {
    RefreshPaths();
    try {
        if (deleteType == 1 && fs::exists(mLocalSuccessfullyDecompressedFilePath)) {
            Trace("删除mLocal文件");
            fs::remove(mLocalSuccessfullyDecompressedFilePath);
        } else if (deleteType == 2 && fs::exists(mZipPersistentAssetsWPath)) {
            Trace("删除ZipGameRes");
            fs::remove_all(mZipPersistentAssetsWPath);
        }
    } catch (const std::exception& error) {
        Debuger::Error("CpuIntensiveTask error: {0}", std::string(error.what()));
    }
    if (finisCall) finisCall();
}

// The generation is raised first, so a routine that resumes despite being stopped sees that its
// run is over. The timer freed here is built anew by the next ResetVariables.
void ZipDownLoadManager::Shutdown() {
    ++mGeneration;
    for (const auto& routine : mRoutines) CoroutineMgr::Instance().StopCoroutine(routine);
    mRoutines.clear();
    StopProgressUpdater();
    DisposePipelines();
    mErrorMissionTimer.reset();
}

}  // namespace Qolibs

/*
 * Holds the version documents and file lists of client and server and works out what each module
 * must delete or fetch. CreateFileListDic fills the lists, CreateDifferenceList turns them into
 * per-module lists plus staged sizes, and the download queries and UpdateClientFileConfig then use
 * those, so the calls belong in that order. Parsing and comparing go through StartRun, whose
 * finish alone touches the members and only for the newest run. Methods that change the client
 * list load it first if none is held, and saving writes a numbered copy so that an older one
 * cannot land over a newer one.
 */
#include "resources/update/FileVersionManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/log/Debuger.h"
#include "core/io/PathUtil.h"
#include "engine/io/ReplaceFile.h"
#include "core/runtime/ThreadMgr.h"
#include "engine/io/FileLoader.h"
#include "resources/update/FileVersionPaths.h"

namespace Qolibs {
namespace fs = std::filesystem;

namespace {

// The bytes of a list file through the engine's loader; a read error is logged.
std::string ReadListBytes(const std::string& path) {
    std::string error;
    std::string bytes = engine::FileLoader::ReadAll(PathUtil::GetWebRequestPath(path), &error);
    // An empty file read without an error text passes silently; callers test for empty bytes
    // themselves.
    if (bytes.empty() && !error.empty()) Debuger::Error("错误" + error);
    return bytes;
}

// Touches no members, so it can run on the worker. An empty optional means the bytes gave no list,
// which callers tell apart from a list with zero entries.
std::optional<FileVersionManager::FileDic> ParseList(const std::string& bytes) {
    std::istringstream stream = BinaryUtil::BytesToStream(bytes);
    return BinaryUtil::Deserialize<FileVersionVo>(stream);
}

// The name is checked before it becomes a path, so an entry that points outside the root deletes
// nothing. The filesystem calls are the throwing ones: a file that exists but cannot be removed
// ends the caller with an exception.
void DeleteInstalled(const FileVersionVo& entry) {
    if (!IsSafeListName(entry)) return;
    const std::string path = GetPersistentSavePath(entry);
    if (fs::exists(path)) fs::remove(path);
}

// An entry without a Name matches no string, because an empty optional never equals a value.
bool Contains(const std::vector<FileVersionVo>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const FileVersionVo& vo) { return vo.Name == name; });
}

}  // namespace

FileVersionManager* FileVersionManager::Instance() {
    // Built on the first call and kept until the program exits, which the callbacks that capture
    // `this` rely on.
    static FileVersionManager instance;
    return &instance;
}

void FileVersionManager::SetClientVersionJsonData(const std::string& jsonContent) {
    // Parsing comes before the assignment, so text that throws leaves the earlier document in
    // place. The new object also ends any sharing that SaveServerVersionDicToFile set up.
    mClientVersionJsonData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(jsonContent));
}

void FileVersionManager::SetServerVersionJsonData(const std::string& jsonContent) {
    mServerVersionJsonData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(jsonContent));
}

// A missing or empty document and an empty key give "" without a log line. A key that is absent,
// or whose value is neither text nor number, is logged and also gives "": a warning on the client
// side, an error on the server side. The number 105 comes back as "105".
std::string FileVersionManager::ValueOf(const Document& document, const std::string& key, bool isClient) {
    if (!document || document->empty() || key.empty()) return {};
    try {
        // at() throws on a missing key instead of adding it, so a read never changes the document.
        const nlohmann::ordered_json& value = document->at(key);
        if (value.is_string()) return value.get<std::string>();
        if (value.is_number()) return value.dump();
        throw std::invalid_argument("the member " + key + " is not text");
    } catch (const std::exception& error) {
        if (isClient) Debuger::Warning(std::string("获取客户端配置信息字段错误：") + error.what());
        else Debuger::Error(std::string("获取服务器配置信息字段错误：") + error.what());
        return {};
    }
}

void FileVersionManager::SetValueOf(const Document& document, const std::string& key, const std::string& value,
                                    bool isClient) {
    // An empty value is ignored, so a member cannot be blanked this way. SaveVersion depends on
    // it: when the client had no value to keep, the server's stays.
    if (!document || key.empty() || value.empty()) return;
    // Indexing adds the key when it is new, but throws when the document is some other JSON kind
    // such as an array or a plain number.
    try {
        (*document)[key] = value;
    } catch (const std::exception& error) {
        Debuger::Error(std::string(isClient ? "设置客户端配置信息字段错误：" : "设置服务器配置信息字段错误：") + error.what());
    }
}

std::string FileVersionManager::GetClientVersionValue(const std::string& key) const {
    return ValueOf(mClientVersionJsonData, key, true);
}

std::string FileVersionManager::GetServerVersionValue(const std::string& key) const {
    return ValueOf(mServerVersionJsonData, key, false);
}

void FileVersionManager::SetClientVersionValue(const std::string& key, const std::string& value) {
    SetValueOf(mClientVersionJsonData, key, value, true);
}

void FileVersionManager::SetServerVersionValue(const std::string& key, const std::string& value) {
    SetValueOf(mServerVersionJsonData, key, value, false);
}

// The document must not be null; both callers check. The text is built in full before the
// ReplaceFile is opened, so a dump that throws, as on invalid UTF-8, never gets as far as the
// file. Commit comes last, after all bytes are written.
void FileVersionManager::WriteDocument(const Document& document, const std::string& filePath) {
    fs::create_directories(fs::path(filePath).parent_path());
    const std::string text = document->dump();
    engine::ReplaceFile file(filePath);
    file.Write(text.data(), text.size());
    file.Commit();
}

void FileVersionManager::SaveClientVersionDicToFile(const std::string& filePath) {
    if (mClientVersionJsonData) WriteDocument(mClientVersionJsonData, filePath);
}

void FileVersionManager::SaveServerVersionDicToFile(const std::string& filePath) {
    if (!mServerVersionJsonData) return;
    // This copies the pointer, not the document: a value set through either side now shows on
    // both, until one side gets new JSON text.
    mClientVersionJsonData = mServerVersionJsonData;
    WriteDocument(mServerVersionJsonData, filePath);
}

std::string FileVersionManager::GetServerVersionJsonName() { return "server_" + std::string(AssetSetting::VersionJsonName); }

std::string FileVersionManager::GetVersionStr(int version) { return VersionCode(version).ToString(); }

std::string FileVersionManager::GetClientVersion() {
    const VersionCode code = Instance()->ClientVersion;
    // Version 0 stands for "not known yet", the value Clear sets, and gives "" rather than a
    // formatted zero.
    return code.Version == 0 ? std::string() : code.ToString();
}

std::string FileVersionManager::GetServerVersion() {
    const VersionCode code = Instance()->ServerVersion;
    return code.Version == 0 ? std::string() : code.ToString();
}

VersionState FileVersionManager::GetVersionState() const { return CompareVersions(ServerVersion, ClientVersion); }

// Drops the client list without saving it, so changes made since the last save are gone; the next
// change loads the saved file again.
void FileVersionManager::Clear() {
    ReleaseClientFileList();
    mServerFileDic.Clear();
    mModuleDelListDic.clear();
    mModuleAddListDic.clear();
    mAddFileExistSizeDic.clear();
    ClientVersion = VersionCode(0);
    ServerVersion = VersionCode(0);
    // The documents are emptied in place and the pointers stay set. ValueOf answers "" for an
    // empty document without logging.
    if (mClientVersionJsonData && mServerVersionJsonData) {
        mClientVersionJsonData->clear();
        mServerVersionJsonData->clear();
    }
}

// The prefix lets the fetched list lie in the persistent folder beside the client's own list
// without overwriting it.
std::string FileVersionManager::GetServerFileListName() { return "server_" + std::string(AssetSetting::FileListName); }

void FileVersionManager::SetClientFileListPath(const std::string& fileName) {
    const std::string persistent = PathUtil::GetPersistentAssetsWPath(fileName);
    // Saves go to the persistent folder, so the packaged list is read only as long as no saved one
    // exists.
    mClientFilePath = fs::exists(persistent) ? persistent : PathUtil::GetStreamingAssetsPath(fileName, true);
}

void FileVersionManager::SetServerFileListPath(const std::string& fileName) {
    mServerFilePath = PathUtil::GetPersistentAssetsWPath(fileName);
}

std::string FileVersionManager::ClientFileListReadPath() {
    const std::string name(AssetSetting::FileListName);
    const std::string persistent = PathUtil::GetPersistentAssetsWPath(name);
    return fs::exists(persistent) ? persistent : PathUtil::GetStreamingAssetsPath(name, true);
}

// The flag is kept apart from the entry count because a held list may be empty, and an empty held
// list must not be loaded again.
void FileVersionManager::HoldClientFileList(FileDic list) {
    mClientFileDic = std::move(list);
    mClientListHeld = true;
}

void FileVersionManager::ReleaseClientFileList() {
    mClientFileDic.Clear();
    mClientListHeld = false;
}

// The first list wins. One that is already held may carry changes its file lacks, so the argument
// is then dropped.
void FileVersionManager::AdoptClientFileList(FileDic list) {
    if (!mClientListHeld) HoldClientFileList(std::move(list));
}

// A change to a list that is not held would be saved over the entries only its file has.
void FileVersionManager::EnsureClientFileList() {
    // Reading and parsing happen here on the calling thread, unlike in CreateFileListDic, because
    // the caller changes the list in its next statement.
    if (mClientListHeld) return;
    const std::string path = ClientFileListReadPath();
    const std::string bytes = fs::exists(path) ? ReadListBytes(path) : std::string();
    std::optional<FileDic> list = bytes.empty() ? FileDic{} : ParseList(bytes);
    HoldClientFileList(list ? std::move(*list) : FileDic{});
}

void FileVersionManager::StartRun(std::function<void()> work, std::function<void()> finish) {
    // Each run gets the next number and its finish compares that with the newest. If run 2 starts
    // before run 1 finishes, the counter stands at 2 and the finish of run 1 is skipped, so the
    // callback given to run 1 is never called. The work of run 1 still runs to its end, including
    // any file it removes.
    const std::uint64_t generation = ++mRunGeneration;
    ThreadMgr::Instance()->StartRun(std::move(work), [this, generation, finish = std::move(finish)] {
        if (generation == mRunGeneration) finish();
    });
}

void FileVersionManager::CreateFileListDic(std::function<void(bool)> call) {
    // Emptied at once, so a read or parse that fails cannot leave an earlier server list behind.
    mServerFileDic.Clear();
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    SetServerFileListPath(GetServerFileListName());
    // Fixed here for the whole run, so the worker need not look at the member.
    const bool keepClient = mClientListHeld;
    std::string clientBytes;
    if (!keepClient) {
        Debuger::Log("开始读取客户端文件列表配置");
        clientBytes = ReadListBytes(mClientFilePath);
    }
    Debuger::Log("开始读取CDN端文件列表配置");
    const std::string serverBytes = ReadListBytes(mServerFilePath);
    // Without the bytes of both needed lists no run is started, and the callback is answered
    // before this method returns.
    if ((!keepClient && clientBytes.empty()) || serverBytes.empty()) {
        if (call) call(false);
        return;
    }
    struct Parsed {
        std::optional<FileDic> client;
        std::optional<FileDic> server;
    };
    // The worker writes into this holder and the finish reads it afterwards, which keeps the
    // members out of the worker's reach.
    auto parsed = std::make_shared<Parsed>();
    StartRun(
        [parsed, keepClient, clientBytes, serverBytes, serverPath = mServerFilePath] {
            if (!keepClient) {
                Debuger::Log("开始解析客户端文件列表配置");
                parsed->client = ParseList(clientBytes);
            }
            Debuger::Log("开始解析CDN端文件列表配置");
            parsed->server = ParseList(serverBytes);
            const std::string persistentClient = PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName));
            if (!keepClient && !parsed->client) {
                Debuger::Warning("解析客户端文件列表配置失败");
                // Only the persistent copy is removed. With it gone, SetClientFileListPath falls
                // back to the packaged list on the next attempt.
                if (fs::exists(persistentClient)) {
                    fs::remove(persistentClient);
                    Debuger::Warning("清理客户端文件列表配置");
                }
            }
            if (!parsed->server) {
                Debuger::Warning("解析CDN端文件列表配置失败");
                // With the unusable list gone, StartReadFileList finds nothing to reuse and
                // downloads it again.
                if (fs::exists(serverPath)) {
                    fs::remove(serverPath);
                    Debuger::Warning("清理CDN端文件列表配置");
                }
            }
        },
        [this, parsed, call] {
            Debuger::Log("开始解析完毕回调");
            // Both lists or neither, as a failed read leaves them; a client list that another
            // flow took up meanwhile is ahead of the bytes read here.
            if ((mClientListHeld || parsed->client) && parsed->server) {
                if (parsed->client) AdoptClientFileList(std::move(*parsed->client));
                mServerFileDic = std::move(*parsed->server);
            }
            // Success needs entries in both lists, so a list that parsed but is empty answers
            // false as well.
            if (call) call(mClientFileDic.Count() > 0 && mServerFileDic.Count() > 0);
        });
}

// The module counts as well as the checksum: a file with the same content that moved from module 1
// to module 2 is out of date and is listed under module 2.
bool FileVersionManager::IsUpToDate(const FileDic& client, const FileVersionVo& serverEntry) {
    const FileVersionVo* entry = client.Find(serverEntry.Name.value_or(""));
    return entry != nullptr && entry->CheckMd5 == serverEntry.CheckMd5 && entry->ModuleType == serverEntry.ModuleType;
}

// Works on copies of the lists but does touch the disk. Take a client with a in module 1 and b in
// module 2, and a server with a changed a in module 1 and a new c in module 3. The fetches become
// {1: a, 3: c}; b lands in the deletes of module 2, and as the server has no module 2, b is
// deleted here and that key is dropped.
FileVersionManager::Differences FileVersionManager::ComputeDifference(const FileDic& client, const FileDic& server) {
    Differences found;
    for (const auto& [name, entry] : client) {
        // Indexing creates the key even when nothing is to be deleted, so the last loop sees each
        // module the client has.
        auto& deletes = found.deletes[entry.ModuleType];
        if (!server.ContainsKey(name)) deletes.push_back(entry);
    }
    std::vector<int> serverModules;
    for (const auto& [name, entry] : server) {
        if (std::find(serverModules.begin(), serverModules.end(), entry.ModuleType) == serverModules.end()) {
            serverModules.push_back(entry.ModuleType);
        }
        // The key is made before the skip below, so a module that is fully up to date has an empty
        // list. GetModuleAssetsCount then answers 0 for it instead of -1.
        auto& fetches = found.fetches[entry.ModuleType];
        // The name check logs rejected names, so it runs only for entries that would be fetched.
        if (IsUpToDate(client, entry) || !IsSafeListName(entry)) continue;
        fetches.push_back(entry);
        // The qualifier is needed: inside the class the plain name finds the member that takes a
        // string, which hides the namespace function.
        found.existSizes[name] = Qolibs::GetExistSize(entry);
    }
    const auto present = [&found](const FileVersionVo& vo) {
        const auto size = found.existSizes.find(vo.Name.value_or(""));
        return size == found.existSizes.end() ? std::int64_t{0} : size->second;
    };
    // Files already partly fetched first.
    for (auto& [module, fetches] : found.fetches) {
        // Largest present size first, with ties in server-list order: sizes 0, 500, 0, 200 become
        // 500, 200, 0, 0.
        std::stable_sort(fetches.begin(), fetches.end(),
                         [&present](const FileVersionVo& a, const FileVersionVo& b) { return present(a) > present(b); });
    }
    // Modules the server still has keep their deletes until UpdateClientFileConfig applies them. A
    // module the server no longer has will not be downloaded, so its files go right here on the
    // worker.
    for (auto it = found.deletes.begin(); it != found.deletes.end();) {
        if (std::find(serverModules.begin(), serverModules.end(), it->first) != serverModules.end()) {
            ++it;
            continue;
        }
        for (const FileVersionVo& entry : it->second) DeleteInstalled(entry);
        it = found.deletes.erase(it);
    }
    return found;
}

void FileVersionManager::CreateDifferenceList(std::function<void()> call) {
    // Full copies are taken on the calling thread, so the lists may change while the worker
    // compares.
    auto client = std::make_shared<const FileDic>(mClientFileDic);
    auto server = std::make_shared<const FileDic>(mServerFileDic);
    auto found = std::make_shared<Differences>();
    StartRun([client, server, found] { *found = ComputeDifference(*client, *server); },
             [this, found, call] {
                 mModuleDelListDic = std::move(found->deletes);
                 mModuleAddListDic = std::move(found->fetches);
                 mAddFileExistSizeDic = std::move(found->existSizes);
                 if (call) call();
             });
}

std::vector<FileVersionVo> FileVersionManager::GetDownLoadFileList(const std::vector<int>& moduleTypeList) {
    std::vector<FileVersionVo> files;
    for (const int module : moduleTypeList) {
        // Indexing adds an empty list for a module the map lacks, so this method cannot be const.
        const auto& fetches = mModuleAddListDic[module];
        files.insert(files.end(), fetches.begin(), fetches.end());
    }
    return files;
}

// Answers the size measured by the last CreateDifferenceList, not the present state of the disk; a
// name that is not to be fetched gives 0.
std::int64_t FileVersionManager::GetExistSize(const std::string& name) const {
    const auto found = mAddFileExistSizeDic.find(name);
    return found == mAddFileExistSizeDic.end() ? 0 : found->second;
}

int FileVersionManager::GetModuleAssetsCount(const std::vector<int>& moduleTypeList) const {
    // Stays -1 when none of the modules is known, which differs from a known module with nothing
    // to fetch. Modules with 3 and 0 files give max(-1, 0) + 3 = 3, then 3 + 0 = 3.
    int count = -1;
    for (const int module : moduleTypeList) {
        const auto found = mModuleAddListDic.find(module);
        if (found == mModuleAddListDic.end()) continue;
        count = std::max(count, 0) + static_cast<int>(found->second.size());
    }
    return count;
}

// Bytes are summed first and rounded once. Files of 1500 bytes with 100 present and of 600 bytes
// leave 2000 bytes, which is 2 KB; rounding each file would give 2 + 1 = 3.
int FileVersionManager::GetModuleAssetsSize(const std::vector<int>& moduleTypeList) const {
    std::int64_t bytes = 0;
    for (const int module : moduleTypeList) {
        const auto found = mModuleAddListDic.find(module);
        if (found == mModuleAddListDic.end()) continue;
        for (const FileVersionVo& entry : found->second) bytes += entry.TotalSize - GetExistSize(entry.Name.value_or(""));
    }
    return GetKbByByteLength(bytes);
}

int FileVersionManager::GetKbByByteLength(std::int64_t byteLength) {
    // Rounds up: 0 gives 0, 1 and 1024 give 1, and 1025 gives 2.
    return static_cast<int>((byteLength + 1023) / 1024);
}

// Only includeStr narrows the comparison, by matching anywhere in a name; the module argument is
// not read. The first pass finds new and changed server entries, the second finds client entries
// the server has dropped.
bool FileVersionManager::IsSameAsServer(int, const std::string& includeStr) const {
    for (const auto& [name, entry] : mServerFileDic) {
        if (!IsUpToDate(mClientFileDic, entry) && name.find(includeStr) != std::string::npos) return false;
    }
    for (const auto& [name, entry] : mClientFileDic) {
        if (!mServerFileDic.ContainsKey(name) && name.find(includeStr) != std::string::npos) return false;
    }
    return true;
}

// Call it once the module's files are in place: it records them as installed, deletes what the
// server dropped and saves the list. Both lists of the module are emptied but keep their keys, so
// the module then counts 0 files to fetch.
void FileVersionManager::UpdateClientFileConfig(int moduleType) {
    EnsureClientFileList();
    if (auto deletes = mModuleDelListDic.find(moduleType); deletes != mModuleDelListDic.end()) {
        for (const FileVersionVo& entry : deletes->second) {
            DeleteInstalled(entry);
            mClientFileDic.Remove(entry.Name.value_or(""));
        }
        deletes->second.clear();
    }
    if (auto fetches = mModuleAddListDic.find(moduleType); fetches != mModuleAddListDic.end()) {
        for (const FileVersionVo& entry : fetches->second) {
            // Creates the entry when the file is new. Fields not copied here, such as IsCoreRes,
            // keep what the client entry has.
            FileVersionVo& client = mClientFileDic[entry.Name.value_or("")];
            client.Name = entry.Name;
            client.TotalSize = entry.TotalSize;
            client.CheckMd5 = entry.CheckMd5;
            client.FileMd5 = entry.FileMd5;
            client.FileType = entry.FileType;
            client.ModuleType = entry.ModuleType;
        }
        fetches->second.clear();
    }
    SaveClientVersionFileListToFile();
}

// Takes a module out of the installation and queues its files, so that the module can be
// downloaded again.
void FileVersionManager::DelClientFileConfig(int moduleType) {
    EnsureClientFileList();
    // Entries are copied out first because the loop walks the same dictionary they are removed
    // from.
    std::vector<FileVersionVo> removed;
    for (const auto& [name, entry] : mClientFileDic) {
        if (entry.ModuleType != moduleType) continue;
        if (auto deletes = mModuleDelListDic.find(moduleType); deletes != mModuleDelListDic.end()) {
            std::erase_if(deletes->second, [&target = name](const FileVersionVo& vo) { return vo.Name == target; });
        }
        // A name already waiting keeps its entry and is not queued twice. A module without a fetch
        // list gets none.
        if (auto fetches = mModuleAddListDic.find(moduleType);
            fetches != mModuleAddListDic.end() && !Contains(fetches->second, name)) {
            fetches->second.push_back(entry);
        }
        removed.push_back(entry);
    }
    for (const FileVersionVo& entry : removed) mClientFileDic.Remove(entry.Name.value_or(""));
    // The saved list stops naming the files before they go: a kill in between leaves files that no
    // list names, never a list that names files which are gone.
    if (!SaveClientList()) return;
    for (const FileVersionVo& entry : removed) DeleteInstalled(entry);
}

void FileVersionManager::SaveClientVersionFileListToFile() { SaveClientList(); }

// Copies and writes on the calling thread. The two halves are public so that a flow can take the
// copy on the main thread and write it elsewhere.
bool FileVersionManager::SaveClientList() {
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    return WriteClientListSave(TakeClientListSave());
}

FileVersionManager::ClientListSave FileVersionManager::TakeClientListSave() {
    // The serial is raised before use, so the first save gets 1 and lies above the starting
    // mSavedSerial of 0. The deep copy keeps later changes out of a write in progress.
    return {std::make_shared<const FileDic>(mClientFileDic), ++mSaveSerial};
}

bool FileVersionManager::WriteClientListSave(const ClientListSave& save) {
    // Held through the write, so checking the serial and replacing the file are one step for
    // competing threads.
    std::lock_guard lock(mSaveLock);
    // A save taken later holds everything this one holds.
    if (save.serial <= mSavedSerial) return true;
    if (!BinaryUtil::Serialize(*save.list, PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName)))) {
        return false;
    }
    // Set only after a successful write. Had it been set before, a failed save could not be tried
    // again, because its own serial would count as written.
    mSavedSerial = save.serial;
    return true;
}

void FileVersionManager::DelStartUpMatchSign(std::function<void(bool)> call) {
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    const std::string persistent = PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName));
    if (!fs::exists(persistent)) {
        if (call) call(true);
        return;
    }
    // Let go on purpose, so that the list in the file is the one taken up below.
    ReleaseClientFileList();
    const std::string bytes = ReadListBytes(persistent);
    if (bytes.empty()) {
        if (call) call(false);
        return;
    }
    auto parsed = std::make_shared<std::optional<FileDic>>();
    StartRun(
        [parsed, bytes, persistent] {
            *parsed = ParseList(bytes);
            // An unusable list is removed, and later reads fall back to the packaged one.
            if (!*parsed) fs::remove(persistent);
        },
        [this, parsed, call] {
            if (*parsed) AdoptClientFileList(std::move(**parsed));
            // Covers both a failed parse with no list held and a list that has no entries.
            if (mClientFileDic.Count() == 0) {
                if (call) call(false);
                return;
            }
            std::vector<std::string> rolledBack;
            for (const auto& [name, entry] : mClientFileDic) {
                // An entry whose file is not in the persistent folder stays in the list, as there
                // is nothing to roll back for it.
                if (!entry.IsCoreRes || !IsSafeListName(entry)) continue;
                const std::string installed = GetPersistentSavePath(entry);
                if (!fs::exists(installed)) continue;
                fs::remove(installed);
                rolledBack.push_back(name);
            }
            // Removed after the loop, since removing entries inside it would change the dictionary
            // being walked.
            for (const std::string& name : rolledBack) mClientFileDic.Remove(name);
            SaveClientVersionFileListToFile();
            if (call) call(true);
        });
}

// Replaces whole entries, unlike the field copy in UpdateClientFileConfig, and does not save: the
// caller has to save afterwards.
void FileVersionManager::AddZipListToClientDic(const FileDic* zipFileDic) {
    if (zipFileDic == nullptr) return;
    EnsureClientFileList();
    for (const auto& [name, entry] : *zipFileDic) mClientFileDic[name] = entry;
}

}  // namespace Qolibs

#include "resources/update/FileVersionManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/AssetSetting.h"
#include "core/BinaryUtil.h"
#include "core/Debuger.h"
#include "core/PathUtil.h"
#include "core/ReplaceFile.h"
#include "core/ThreadMgr.h"
#include "engine/io/FileLoader.h"
#include "resources/update/FileVersionPaths.h"

namespace Qolibs {
namespace fs = std::filesystem;

namespace {

// The bytes of a list file through the engine's loader; a read error is logged.
std::string ReadListBytes(const std::string& path) {
    std::string error;
    std::string bytes = engine::FileLoader::ReadAll(PathUtil::GetWebRequestPath(path), &error);
    if (bytes.empty() && !error.empty()) Debuger::Error("错误" + error);
    return bytes;
}

std::optional<FileVersionManager::FileDic> ParseList(const std::string& bytes) {
    std::istringstream stream = BinaryUtil::BytesToStream(bytes);
    return BinaryUtil::Deserialize<FileVersionVo>(stream);
}

void DeleteInstalled(const FileVersionVo& entry) {
    if (!IsSafeListName(entry)) return;
    const std::string path = GetPersistentSavePath(entry);
    if (fs::exists(path)) fs::remove(path);
}

bool Contains(const std::vector<FileVersionVo>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const FileVersionVo& vo) { return vo.Name == name; });
}

}  // namespace

FileVersionManager* FileVersionManager::Instance() {
    static FileVersionManager instance;
    return &instance;
}

void FileVersionManager::SetClientVersionJsonData(const std::string& jsonContent) {
    mClientVersionJsonData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(jsonContent));
}

void FileVersionManager::SetServerVersionJsonData(const std::string& jsonContent) {
    mServerVersionJsonData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(jsonContent));
}

std::string FileVersionManager::ValueOf(const Document& document, const std::string& key, bool isClient) {
    if (!document || document->empty() || key.empty()) return {};
    try {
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
    if (!document || key.empty() || value.empty()) return;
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

void FileVersionManager::WriteDocument(const Document& document, const std::string& filePath) {
    fs::create_directories(fs::path(filePath).parent_path());
    const std::string text = document->dump();
    ReplaceFile file(filePath);
    file.Write(text.data(), text.size());
    file.Commit();
}

void FileVersionManager::SaveClientVersionDicToFile(const std::string& filePath) {
    if (mClientVersionJsonData) WriteDocument(mClientVersionJsonData, filePath);
}

void FileVersionManager::SaveServerVersionDicToFile(const std::string& filePath) {
    if (!mServerVersionJsonData) return;
    mClientVersionJsonData = mServerVersionJsonData;
    WriteDocument(mServerVersionJsonData, filePath);
}

std::string FileVersionManager::GetServerVersionJsonName() { return "server_" + std::string(AssetSetting::VersionJsonName); }

std::string FileVersionManager::GetVersionStr(int version) { return VersionCode(version).ToString(); }

std::string FileVersionManager::GetClientVersion() {
    const VersionCode code = Instance()->ClientVersion;
    return code.Version == 0 ? std::string() : code.ToString();
}

std::string FileVersionManager::GetServerVersion() {
    const VersionCode code = Instance()->ServerVersion;
    return code.Version == 0 ? std::string() : code.ToString();
}

VersionState FileVersionManager::GetVersionState() const { return CompareVersions(ServerVersion, ClientVersion); }

void FileVersionManager::Clear() {
    mClientFileDic.Clear();
    mServerFileDic.Clear();
    mModuleDelListDic.clear();
    mModuleAddListDic.clear();
    mAddFileExistSizeDic.clear();
    ClientVersion = VersionCode(0);
    ServerVersion = VersionCode(0);
    if (mClientVersionJsonData && mServerVersionJsonData) {
        mClientVersionJsonData->clear();
        mServerVersionJsonData->clear();
    }
}

std::string FileVersionManager::GetServerFileListName() { return "server_" + std::string(AssetSetting::FileListName); }

void FileVersionManager::SetClientFileListPath(const std::string& fileName) {
    const std::string persistent = PathUtil::GetPersistentAssetsWPath(fileName);
    mClientFilePath = fs::exists(persistent) ? persistent : PathUtil::GetStreamingAssetsPath(fileName, true);
}

void FileVersionManager::SetServerFileListPath(const std::string& fileName) {
    mServerFilePath = PathUtil::GetPersistentAssetsWPath(fileName);
}

void FileVersionManager::CreateFileListDic(std::function<void(bool)> call) {
    mClientFileDic.Clear();
    mServerFileDic.Clear();
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    SetServerFileListPath(GetServerFileListName());
    Debuger::Log("开始读取客户端文件列表配置");
    const std::string clientBytes = ReadListBytes(mClientFilePath);
    Debuger::Log("开始读取CDN端文件列表配置");
    const std::string serverBytes = ReadListBytes(mServerFilePath);
    if (clientBytes.empty() || serverBytes.empty()) {
        if (call) call(false);
        return;
    }
    ThreadMgr::Instance()->StartRun(
        [this, clientBytes, serverBytes] {
            Debuger::Log("开始解析客户端文件列表配置");
            std::optional<FileDic> client = ParseList(clientBytes);
            Debuger::Log("开始解析CDN端文件列表配置");
            std::optional<FileDic> server = ParseList(serverBytes);
            if (client && server) {
                mClientFileDic = std::move(*client);
                mServerFileDic = std::move(*server);
                return;
            }
            const std::string persistentClient = PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName));
            if (!client) {
                Debuger::Warning("解析客户端文件列表配置失败");
                if (fs::exists(persistentClient)) {
                    fs::remove(persistentClient);
                    Debuger::Warning("清理客户端文件列表配置");
                }
            }
            if (!server) {
                Debuger::Warning("解析CDN端文件列表配置失败");
                if (fs::exists(mServerFilePath)) {
                    fs::remove(mServerFilePath);
                    Debuger::Warning("清理CDN端文件列表配置");
                }
            }
        },
        [this, call] {
            Debuger::Log("开始解析完毕回调");
            if (call) call(mClientFileDic.Count() > 0 && mServerFileDic.Count() > 0);
        });
}

bool FileVersionManager::IsUpToDate(const FileVersionVo& serverEntry) const {
    const FileVersionVo* client = mClientFileDic.Find(serverEntry.Name.value_or(""));
    return client != nullptr && client->CheckMd5 == serverEntry.CheckMd5 && client->ModuleType == serverEntry.ModuleType;
}

void FileVersionManager::ComputeDifference() {
    mModuleDelListDic.clear();
    mModuleAddListDic.clear();
    mAddFileExistSizeDic.clear();
    for (const auto& [name, entry] : mClientFileDic) {
        auto& deletes = mModuleDelListDic[entry.ModuleType];
        if (!mServerFileDic.ContainsKey(name)) deletes.push_back(entry);
    }
    std::vector<int> serverModules;
    for (const auto& [name, entry] : mServerFileDic) {
        if (std::find(serverModules.begin(), serverModules.end(), entry.ModuleType) == serverModules.end()) {
            serverModules.push_back(entry.ModuleType);
        }
        auto& fetches = mModuleAddListDic[entry.ModuleType];
        if (IsUpToDate(entry) || !IsSafeListName(entry)) continue;
        fetches.push_back(entry);
        mAddFileExistSizeDic[name] = Qolibs::GetExistSize(entry);
    }
    // Files already partly fetched first.
    for (auto& [module, fetches] : mModuleAddListDic) {
        std::stable_sort(fetches.begin(), fetches.end(), [this](const FileVersionVo& a, const FileVersionVo& b) {
            return GetExistSize(a.Name.value_or("")) > GetExistSize(b.Name.value_or(""));
        });
    }
    for (auto it = mModuleDelListDic.begin(); it != mModuleDelListDic.end();) {
        if (std::find(serverModules.begin(), serverModules.end(), it->first) != serverModules.end()) {
            ++it;
            continue;
        }
        for (const FileVersionVo& entry : it->second) DeleteInstalled(entry);
        it = mModuleDelListDic.erase(it);
    }
}

void FileVersionManager::CreateDifferenceList(std::function<void()> call) {
    ThreadMgr::Instance()->StartRun([this] { ComputeDifference(); },
                                    [call] {
                                        if (call) call();
                                    });
}

std::vector<FileVersionVo> FileVersionManager::GetDownLoadFileList(const std::vector<int>& moduleTypeList) {
    std::vector<FileVersionVo> files;
    for (const int module : moduleTypeList) {
        const auto& fetches = mModuleAddListDic[module];
        files.insert(files.end(), fetches.begin(), fetches.end());
    }
    return files;
}

std::int64_t FileVersionManager::GetExistSize(const std::string& name) const {
    const auto found = mAddFileExistSizeDic.find(name);
    return found == mAddFileExistSizeDic.end() ? 0 : found->second;
}

int FileVersionManager::GetModuleAssetsCount(const std::vector<int>& moduleTypeList) const {
    int count = -1;
    for (const int module : moduleTypeList) {
        const auto found = mModuleAddListDic.find(module);
        if (found == mModuleAddListDic.end()) continue;
        count = std::max(count, 0) + static_cast<int>(found->second.size());
    }
    return count;
}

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
    return static_cast<int>((byteLength + 1023) / 1024);
}

bool FileVersionManager::IsSameAsServer(int, const std::string& includeStr) const {
    for (const auto& [name, entry] : mServerFileDic) {
        if (!IsUpToDate(entry) && name.find(includeStr) != std::string::npos) return false;
    }
    for (const auto& [name, entry] : mClientFileDic) {
        if (!mServerFileDic.ContainsKey(name) && name.find(includeStr) != std::string::npos) return false;
    }
    return true;
}

void FileVersionManager::UpdateClientFileConfig(int moduleType) {
    if (auto deletes = mModuleDelListDic.find(moduleType); deletes != mModuleDelListDic.end()) {
        for (const FileVersionVo& entry : deletes->second) {
            DeleteInstalled(entry);
            mClientFileDic.Remove(entry.Name.value_or(""));
        }
        deletes->second.clear();
    }
    if (auto fetches = mModuleAddListDic.find(moduleType); fetches != mModuleAddListDic.end()) {
        for (const FileVersionVo& entry : fetches->second) {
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

void FileVersionManager::DelClientFileConfig(int moduleType) {
    std::vector<std::string> removed;
    for (const auto& [name, entry] : mClientFileDic) {
        if (entry.ModuleType != moduleType) continue;
        if (auto deletes = mModuleDelListDic.find(moduleType); deletes != mModuleDelListDic.end()) {
            std::erase_if(deletes->second, [&](const FileVersionVo& vo) { return vo.Name == name; });
        }
        if (auto fetches = mModuleAddListDic.find(moduleType);
            fetches != mModuleAddListDic.end() && !Contains(fetches->second, name)) {
            fetches->second.push_back(entry);
        }
        DeleteInstalled(entry);
        removed.push_back(name);
    }
    for (const std::string& name : removed) mClientFileDic.Remove(name);
    SaveClientVersionFileListToFile();
}

void FileVersionManager::SaveClientVersionFileListToFile() {
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    BinaryUtil::Serialize(mClientFileDic, PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName)));
}

void FileVersionManager::DelStartUpMatchSign(std::function<void(bool)> call) {
    SetClientFileListPath(std::string(AssetSetting::FileListName));
    const std::string persistent = PathUtil::GetPersistentAssetsWPath(std::string(AssetSetting::FileListName));
    if (!fs::exists(persistent)) {
        if (call) call(true);
        return;
    }
    mClientFileDic.Clear();
    const std::string bytes = ReadListBytes(persistent);
    if (bytes.empty()) {
        if (call) call(false);
        return;
    }
    ThreadMgr::Instance()->StartRun(
        [this, bytes, persistent] {
            std::optional<FileDic> client = ParseList(bytes);
            if (client) mClientFileDic = std::move(*client);
            else fs::remove(persistent);
        },
        [this, call] {
            if (mClientFileDic.Count() == 0) {
                if (call) call(false);
                return;
            }
            std::vector<std::string> rolledBack;
            for (const auto& [name, entry] : mClientFileDic) {
                if (!entry.IsCoreRes || !IsSafeListName(entry)) continue;
                const std::string installed = GetPersistentSavePath(entry);
                if (!fs::exists(installed)) continue;
                fs::remove(installed);
                rolledBack.push_back(name);
            }
            for (const std::string& name : rolledBack) mClientFileDic.Remove(name);
            SaveClientVersionFileListToFile();
            if (call) call(true);
        });
}

void FileVersionManager::AddZipListToClientDic(const FileDic* zipFileDic) {
    if (zipFileDic == nullptr) return;
    for (const auto& [name, entry] : *zipFileDic) mClientFileDic[name] = entry;
}

}  // namespace Qolibs

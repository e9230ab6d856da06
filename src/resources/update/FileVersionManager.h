#pragma once
// The single holder of the client's and the server's version documents and codes, and of the
// two file lists with their per-module differences. Main thread, except the parsing and the
// difference computation (on the background worker) and UpdateClientFileConfig (on the
// loose-file update's move thread, under that update's lock).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "core/FileVersionVo.h"
#include "resources/update/VersionCode.h"

namespace Qolibs {

class FileVersionManager {
public:
    using FileDic = Dictionary<std::string, FileVersionVo>;

    static FileVersionManager* Instance();

    VersionCode ClientVersion;
    VersionCode ServerVersion;

    // Version side. Text that is not JSON throws the reader's error.
    void SetClientVersionJsonData(const std::string& jsonContent);
    void SetServerVersionJsonData(const std::string& jsonContent);
    // A member as text (a number in its decimal form); "" when missing, with a log line.
    std::string GetClientVersionValue(const std::string& key) const;
    std::string GetServerVersionValue(const std::string& key) const;
    void SetClientVersionValue(const std::string& key, const std::string& value);
    void SetServerVersionValue(const std::string& key, const std::string& value);
    void SaveClientVersionDicToFile(const std::string& filePath);
    // Makes the server document the client document too, then writes it.
    void SaveServerVersionDicToFile(const std::string& filePath);
    static std::string GetServerVersionJsonName();
    static std::string GetVersionStr(int version);
    static std::string GetClientVersion();
    static std::string GetServerVersion();
    VersionState GetVersionState() const;
    void Clear();

    // List side.
    void CreateFileListDic(std::function<void(bool)> call);
    FileDic& GetClientFileListDic() { return mClientFileDic; }
    FileDic& GetServerFileListDic() { return mServerFileDic; }
    static std::string GetServerFileListName();
    void CreateDifferenceList(std::function<void()> call);
    std::vector<FileVersionVo> GetDownLoadFileList(const std::vector<int>& moduleTypeList);
    std::int64_t GetExistSize(const std::string& name) const;
    int GetModuleAssetsCount(const std::vector<int>& moduleTypeList) const;
    int GetModuleAssetsSize(const std::vector<int>& moduleTypeList) const;
    static int GetKbByByteLength(std::int64_t byteLength);
    bool IsVersionNeedCheck(const FileVersionVo&) const { return true; }
    bool IsSameAsServer(int moduleType, const std::string& includeStr) const;
    void UpdateClientFileConfig(int moduleType);
    void DelClientFileConfig(int moduleType);
    void SaveClientVersionFileListToFile();
    void AddZipListToClientDic(const FileDic* zipFileDic);
    // After an interrupted update of core files: deletes the installed core files the persistent
    // client list names and drops their entries; `call` hears whether the list could be used
    // (true without a persistent list: nothing was installed by an update).
    void DelStartUpMatchSign(std::function<void(bool)> call);

private:
    using Document = std::shared_ptr<nlohmann::ordered_json>;

    static std::string ValueOf(const Document& document, const std::string& key, bool isClient);
    static void SetValueOf(const Document& document, const std::string& key, const std::string& value, bool isClient);
    static void WriteDocument(const Document& document, const std::string& filePath);
    void SetClientFileListPath(const std::string& fileName);
    void SetServerFileListPath(const std::string& fileName);
    void ComputeDifference();
    bool IsUpToDate(const FileVersionVo& serverEntry) const;

    std::string mClientFilePath;
    std::string mServerFilePath;
    FileDic mClientFileDic;
    FileDic mServerFileDic;
    std::map<int, std::vector<FileVersionVo>> mModuleDelListDic;
    std::map<int, std::vector<FileVersionVo>> mModuleAddListDic;
    std::map<std::string, std::int64_t> mAddFileExistSizeDic;
    Document mClientVersionJsonData;
    Document mServerVersionJsonData;
};

}  // namespace Qolibs

#pragma once
// The single holder of the client's and the server's version documents and codes, and of the
// two file lists with their per-module differences. It owns the client file list and is its one
// writer: both update flows change it through this class and it alone saves it.
//
// Thread: the lists, the differences and the documents live on the main thread and change only
// there. Parsing and the difference computation run on the background worker over copies; their
// finish applies the result on the main thread, and the result of a run that a later run of this
// class superseded is dropped. The one member for any thread is WriteClientListSave, which
// writes saves in the order they were taken.
//
// Invariant: while the client list is held (HasClientFileList), it holds at least what the saved
// file holds; a change that needs the list loads it first, so a save never drops entries that
// only the file had.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/Dictionary.h"
#include "core/data/FileVersionVo.h"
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
    // Reads both lists; a client list already held is kept, as it is ahead of its file.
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

    // Whether the client list is in memory (read by a list step, or handed over with
    // AdoptClientFileList); Clear lets it go.
    bool HasClientFileList() const { return mClientListHeld; }
    // For a flow that read the saved client list itself (off the main thread): taken only when
    // no list is held yet.
    void AdoptClientFileList(FileDic list);
    // The saved client list's path: the persistent one, else the packaged one.
    static std::string ClientFileListReadPath();

    // A copy of the client list to write, in the order saves were taken.
    struct ClientListSave {
        std::shared_ptr<const FileDic> list;
        std::uint64_t serial = 0;
    };
    ClientListSave TakeClientListSave();
    // Any thread: writes the save unless a later one reached the disk already; false when the
    // write failed (logged).
    bool WriteClientListSave(const ClientListSave& save);
    // After an interrupted update of core files: deletes the installed core files the persistent
    // client list names and drops their entries; `call` hears whether the list could be used
    // (true without a persistent list: nothing was installed by an update).
    void DelStartUpMatchSign(std::function<void(bool)> call);

private:
    using Document = std::shared_ptr<nlohmann::ordered_json>;

    static std::string ValueOf(const Document& document, const std::string& key, bool isClient);
    static void SetValueOf(const Document& document, const std::string& key, const std::string& value, bool isClient);
    static void WriteDocument(const Document& document, const std::string& filePath);
    struct Differences {
        std::map<int, std::vector<FileVersionVo>> deletes;
        std::map<int, std::vector<FileVersionVo>> fetches;
        std::map<std::string, std::int64_t> existSizes;
    };

    void SetClientFileListPath(const std::string& fileName);
    void SetServerFileListPath(const std::string& fileName);
    void EnsureClientFileList();
    // False when the write failed (logged).
    bool SaveClientList();
    void HoldClientFileList(FileDic list);
    void ReleaseClientFileList();
    // Starts background work whose finish runs only if no later run of this class began.
    void StartRun(std::function<void()> work, std::function<void()> finish);
    static Differences ComputeDifference(const FileDic& client, const FileDic& server);
    static bool IsUpToDate(const FileDic& client, const FileVersionVo& serverEntry);

    std::string mClientFilePath;
    std::string mServerFilePath;
    FileDic mClientFileDic;
    bool mClientListHeld = false;
    std::uint64_t mRunGeneration = 0;
    std::uint64_t mSaveSerial = 0;
    std::mutex mSaveLock;          // orders the writes of WriteClientListSave
    std::uint64_t mSavedSerial = 0;  // under mSaveLock
    FileDic mServerFileDic;
    std::map<int, std::vector<FileVersionVo>> mModuleDelListDic;
    std::map<int, std::vector<FileVersionVo>> mModuleAddListDic;
    std::map<std::string, std::int64_t> mAddFileExistSizeDic;
    Document mClientVersionJsonData;
    Document mServerVersionJsonData;
};

}  // namespace Qolibs

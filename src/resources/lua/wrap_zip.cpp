// The zip package update for the scripts, under the names they use: the manager's members, its
// states and the codes it reports.
#include <optional>

#include "core/script/LuaProxy.h"
#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "resources/lua/wrap_resources.h"
#include "resources/update/ZipDownLoadManager.h"

namespace Qolibs {
namespace {

using Z = ZipDownLoadManager;

// Gives an empty std::function for nil or an omitted argument. The unnamed namespace keeps this
// copy apart from the identical helper in wrap_update.cpp.
template <class Sig>
std::function<Sig> CallbackOf(const std::optional<engine::LuaFunction>& fn) {
    return fn ? fn->As<Sig>() : std::function<Sig>();
}

// Builds a table of records keyed by file name. These records carry five members, fewer than those
// of RecordTable in wrap_update.cpp: CheckMd5, FileType and ModuleType are left out, so a script
// that reads them here gets nil.
engine::LuaTable FileListTable(const Z::FileDic& dic) {
    engine::LuaTable table = LuaProxy::CreateLuaTable();
    for (const auto& [name, vo] : dic) {
        engine::LuaTable record = LuaProxy::CreateLuaTable();
        // An absent text becomes nil, not an empty string; the same goes for FileMd5 and ZipName
        // below.
        record.Set("Name", vo.Name ? engine::LuaValue(*vo.Name) : engine::LuaValue());
        record.Set("TotalSize", vo.TotalSize);
        record.Set("FileMd5", vo.FileMd5 ? engine::LuaValue(*vo.FileMd5) : engine::LuaValue());
        record.Set("ZipName", vo.ZipName ? engine::LuaValue(*vo.ZipName) : engine::LuaValue());
        record.Set("IsCoreRes", vo.IsCoreRes);
        table.Set(name, record);
    }
    return table;
}

}  // namespace

void RegisterZipUpdateLua() {
    // Held in a named local so that it covers both enums and the class.
    const engine::LuaModuleScope scope("qo_resources");
    // The enum is nested in the manager, and its script name repeats that nesting. GetState below
    // returns the enum itself, without the cast to int that GetVersionState has in
    // wrap_update.cpp.
    engine::LuaRegistry::Instance().Enum<Z::ZipDownloadState>(
        "Qolibs.ZipDownLoadManager.ZipDownloadState",
        {{"Uninitialized", 0}, {"Initialized", 1}, {"GetSubZipInfo", 2}, {"Rsynced", 3}, {"Restore", 4}, {"Downloading", 5},
         {"UnZiping", 6}, {"ZipValidating", 7}, {"Finished", 8}});
    // The sign tells the outcome: 0 and 1 are no failures, while each negative value is a code for
    // a failure, a cancel or a wrong state. The values are grouped by range, so -31 (MD5NotMatch)
    // belongs to validation with -30 to -34, and -100 and below concern the state. A new code
    // needs the same number here as in the C++ enum, because the callbacks below carry a plain int
    // that scripts compare with these.
    engine::LuaRegistry::Instance().Enum<ZipErrorCode>(
        "Qolibs.ZipErrorCode",
        {{"NoNeedToDownload", 1}, {"Success", 0}, {"DownloadFailed", -1}, {"VersionCompareFailed", -2},
         {"DownloadTimeOutFailed", -3}, {"DownloadMaxErrorCountFailed", -4}, {"SharingViolation", -10},
         {"MissionPerDownloadVoError", -11}, {"MissionPerDownloadTimeOutFailed", -12}, {"MissionPerDownloadCanceled", -13},
         {"ZipDownloadCanceled", -14}, {"ThreadAbort", -15}, {"UnzipFailed", -20}, {"UnZipEmpty", -21}, {"UnZipTimeout", -22},
         {"UnZipCanceled", -23}, {"ValidationFailed", -30}, {"MD5NotMatch", -31}, {"ValidationTimeout", -32},
         {"ValidationCanceled", -33}, {"ValidationFileSizeNotMatch", -34}, {"EnterFailed", -40}, {"ReadZipListFailed", -50},
         {"ReadZipFileListFailed", -51}, {"ReadZipVersionJsonFaied", -52}, {"StateError", -100}, {"StateNotInitialized", -110},
         {"StateNotGetSubZipInfo", -120}, {"StateNotRsynced", -130}, {"StateDownloaded", -140}});

    // The two static limits stored as unsigned 32-bit numbers pass through int64, so that large
    // values read back as positive. On writing, the cast wraps modulo 2^32: -1 would be stored as
    // 4294967295. SubZipFileList and versionFileList look like plain properties but build a full
    // table on each read, so a script should keep the result in a local before looping over it,
    // and edits to it don't reach the manager.
    engine::LuaRegistry::Instance()
        .Class<Z>("Qolibs.ZipDownLoadManager")
        .StaticProperty("Instance", &Z::Instance)
        .StaticProperty("MAX_THREADS", &Z::MAX_THREADS,
                        &Z::SetMAX_THREADS)
        .StaticProperty("MAX_ERROR_MISSION", [] { return static_cast<std::int64_t>(Z::MAX_ERROR_MISSION); },
                        [](std::int64_t value) { Z::MAX_ERROR_MISSION = static_cast<std::uint32_t>(value); })
        .StaticProperty("ERROR_MISSION_TIMEOUT", [] { return static_cast<std::int64_t>(Z::ERROR_MISSION_TIMEOUT); },
                        [](std::int64_t value) { Z::ERROR_MISSION_TIMEOUT = static_cast<std::uint32_t>(value); })
        .Property("TestCode", [](Z* z) { return z->TestCode; }, [](Z* z, bool on) { z->TestCode = on; })
        .Property("MAX_DOWNLOAD_TASK", [](Z* z) { return z->MAX_DOWNLOAD_TASK; }, [](Z* z, int n) { z->MAX_DOWNLOAD_TASK = n; })
        .Property("MAX_UNZIP_TASK", [](Z* z) { return z->MAX_UNZIP_TASK; }, [](Z* z, int n) { z->MAX_UNZIP_TASK = n; })
        .Property("MAX_VALIDATION_TASK", [](Z* z) { return z->MAX_VALIDATION_TASK; }, [](Z* z, int n) { z->MAX_VALIDATION_TASK = n; })
        .Property("SubZipFileList", [](Z* z) { return FileListTable(z->SubZipFileList()); })
        .Property("versionFileList", [](Z* z) { return FileListTable(z->versionFileList()); })
        .Property("SubZipCdnUrl", [](Z* z) { return z->SubZipCdnUrl(); })
        .Method("Init", [](Z* z, std::optional<engine::LuaFunction> call) { z->Init(CallbackOf<void(int)>(call)); })
        .Method("RsyncZipDifferentFileData",
                [](Z* z, std::optional<engine::LuaFunction> call) { z->RsyncZipDifferentFileData(CallbackOf<void(int)>(call)); })
        .Method("GetIsNeedCheckZip", &Z::GetIsNeedCheckZip)
        .Method("GetZipSize", &Z::GetZipSize)
        .Method("GetZipNeedFreeSize", &Z::GetZipNeedFreeSize)
        .Method("GetState", [](Z* z) { return z->GetState(); })
        .Method("GetGameResPath", &Z::GetGameResPath)
        .Method("GetZipGameResPath", &Z::GetZipGameResPath)
        .Method("IsHasMatchSign", &Z::IsHasMatchSign)
        .Method("DelMatchSign", &Z::DelMatchSign)
        .Method("DelStartUpMatchSign",
                [](Z* z, std::optional<engine::LuaFunction> call) { z->DelStartUpMatchSign(CallbackOf<void()>(call)); })
        .Method("DelZipResources", [](Z* z, int deleteType, std::optional<engine::LuaFunction> call) {
            // The script has to give deleteType first; the callback may be left out and takes no
            // arguments.
            z->DelZipResources(deleteType, CallbackOf<void()>(call));
        })
        .Method("StartDownloadZip",
                [](Z* z, std::optional<engine::LuaFunction> progress, std::optional<engine::LuaFunction> success,
                   std::optional<engine::LuaFunction> fail) {
                    // The three callbacks differ in what they get: progress receives three
                    // integers and two floats, success and fail one integer each. Each of them may
                    // be nil on its own and is then passed as an empty std::function.
                    z->StartDownloadZip(CallbackOf<void(int, int, int, float, float)>(progress), CallbackOf<void(int)>(success),
                                        CallbackOf<void(int)>(fail));
                })
        .Method("StopDownloadZip", &Z::StopDownloadZip)
        .Method("Tick", &Z::Tick);
}

}  // namespace Qolibs

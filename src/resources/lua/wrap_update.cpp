// The update road for the scripts: the downloader's named members, the version and file-list
// holder, and the loose-file update with its report table, all under the names the scripts use.
#include <optional>
#include <vector>

#include "core/script/LuaProxy.h"
#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "resources/download/DownloadManager.h"
#include "resources/lua/wrap_resources.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ResDownLoadHandler.h"
#include "resources/update/ResDownLoadManager.h"
#include "resources/update/UpdateState.h"

namespace Qolibs {
namespace {

// Turns an optional script function into a typed std::function. A nil or omitted argument gives an
// empty one, so the manager sees the same as from a C++ caller that passes no callback; calling an
// empty std::function throws, so it has to be tested first.
template <class Sig>
std::function<Sig> CallbackOf(const std::optional<engine::LuaFunction>& fn) {
    return fn ? fn->As<Sig>() : std::function<Sig>();
}

// A module list as one table ({3, 5}) or as the remaining arguments (3, 5).
std::vector<int> ModulesOf(const engine::LuaArgs& args) {
    // Both forms give the same vector. No arguments give an empty one, and a table counts as a
    // list just when it is the sole argument: (3, {5}) throws at the table.
    std::vector<int> modules;
    // Accepts an integer or a real, and cuts a real toward zero, so 5.0 and 5.7 both give 5.
    // Anything else throws, which rejects the whole call before the manager is reached.
    const auto add = [&](const engine::LuaValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) modules.push_back(static_cast<int>(*number));
        else if (const auto* real = std::get_if<double>(&value)) modules.push_back(static_cast<int>(*real));
        else throw std::invalid_argument("a module number is expected");
    };
    if (args.size() == 1) {
        if (const auto* table = std::get_if<engine::LuaTable>(&args[0])) {
            for (std::int64_t i = 1;; ++i) {
                const engine::LuaValue value = table->Get(i);
                // Nil marks the end of the list, so entries behind a gap are not read: {3, nil, 5}
                // gives just 3. A string in the list isn't an end and throws through add.
                if (std::holds_alternative<std::monostate>(value)) break;
                add(value);
            }
            return modules;
        }
    }
    for (const engine::LuaValue& value : args) add(value);
    return modules;
}

// File-list records reach the scripts as tables of their members (copies: the lists change only
// through the manager).
engine::LuaValue TextValue(const std::optional<std::string>& text) {
    // Keeps "no text" apart from "text of no length": an absent value becomes nil, a present one
    // stays a string even when it has no characters.
    return text ? engine::LuaValue(*text) : engine::LuaValue();
}

// Builds a new table on each call; RecordFrom is the way back. A member added to one has to be
// added to the other, or it is lost when a script hands a record back to AddZipListToClientDic.
engine::LuaTable RecordTable(const FileVersionVo& vo) {
    engine::LuaTable table = LuaProxy::CreateLuaTable();
    table.Set("Name", TextValue(vo.Name));
    table.Set("TotalSize", vo.TotalSize);
    table.Set("CheckMd5", TextValue(vo.CheckMd5));
    table.Set("FileMd5", TextValue(vo.FileMd5));
    // The braces widen to the 64-bit integer that script values use and refuse to compile if the
    // member's type ever stops fitting.
    table.Set("FileType", std::int64_t{vo.FileType});
    table.Set("ModuleType", std::int64_t{vo.ModuleType});
    table.Set("ZipName", TextValue(vo.ZipName));
    table.Set("IsCoreRes", vo.IsCoreRes);
    return table;
}

// Gives the text under the key, or nullopt when the value is missing or of another type. A number
// is not converted to text.
std::optional<std::string> TextOf(const engine::LuaTable& table, std::string_view key) {
    const engine::LuaValue value = table.Get(key);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

// Rebuilds a record from a script table with the keys that RecordTable writes. Texts that are
// missing or no strings don't fail here; they go through TextOf and arrive as absent.
FileVersionVo RecordFrom(const engine::LuaTable& table) {
    FileVersionVo vo;
    vo.Name = TextOf(table, "Name");
    vo.TotalSize = table.Get<std::int64_t>("TotalSize");
    vo.CheckMd5 = TextOf(table, "CheckMd5");
    vo.FileMd5 = TextOf(table, "FileMd5");
    // Narrows the script's 64-bit integer to the member's 32 bits, so the value has to lie in the
    // int32 range to come through unchanged.
    vo.FileType = static_cast<std::int32_t>(table.Get<std::int64_t>("FileType"));
    vo.ModuleType = static_cast<std::int32_t>(table.Get<std::int64_t>("ModuleType"));
    // ZipName differs from the other texts: a missing one is stored as a present string, not as
    // absent. A record that went out with a nil ZipName therefore comes back with one set.
    vo.ZipName = TextOf(table, "ZipName").value_or("");
    vo.IsCoreRes = table.Get<bool>("IsCoreRes");
    return vo;
}

// Copies the whole dictionary, one new table per record and keyed by the dictionary's own key. The
// cost grows with the file list, so a script should fetch the table once and keep it, not call the
// getter inside a loop.
engine::LuaTable DictionaryTable(const FileVersionManager::FileDic& dic) {
    engine::LuaTable table = LuaProxy::CreateLuaTable();
    for (const auto& [name, vo] : dic) table.Set(name, RecordTable(vo));
    return table;
}

// The public fields are bound through pairs of lambdas that read and write the member directly, so
// a script's write takes effect unchecked. ThreadLimitSpeed goes through the manager's getter and
// setter instead; keep it that way, or a write would bypass SetThreadLimitSpeed.
void RegisterDownloadManager() {
    engine::LuaRegistry::Instance()
        .Class<DownloadManager>("Qolibs.DownloadManager")
        .StaticProperty("Instance", &DownloadManager::Instance)
        .Property("MAX_THREAD_COUNT", [](DownloadManager* d) { return d->MAX_THREAD_COUNT; },
                  [](DownloadManager* d, int count) { d->MAX_THREAD_COUNT = count; })
        .Property("FORCE_ONE_READ_SIZE", [](DownloadManager* d) { return d->FORCE_ONE_READ_SIZE; },
                  [](DownloadManager* d, int size) { d->FORCE_ONE_READ_SIZE = size; })
        .Property("IsPrintLog", [](DownloadManager* d) { return d->IsPrintLog; },
                  [](DownloadManager* d, bool on) { d->IsPrintLog = on; })
        .Property("ThreadLimitSpeed", &DownloadManager::ThreadLimitSpeed, &DownloadManager::SetThreadLimitSpeed)
        .Method("Tick", &DownloadManager::Tick)
        .Method("StopDownload", [](DownloadManager* d, int moduleType) { return d->StopDownload(moduleType); })
        .Method("StopDownloadExit", &DownloadManager::StopDownloadExit)
        .Method("UpdateException", &DownloadManager::UpdateException)
        .Method("GetDownLoadKbSzie", &DownloadManager::GetDownLoadKbSzie)
        .Method("GetRunThreadCount", &DownloadManager::GetRunThreadCount)
        .Method("CheckNetworkActive", &DownloadManager::CheckNetworkActive);
}

// Registers the version enum before the two classes that deal with versions: VersionCode, a single
// version number with its parts, and FileVersionManager, which holds the client and server
// versions and file lists.
void RegisterVersions() {
    // The numbers have to match the C++ enum, because GetVersionState below is cast to a plain
    // int. A script that gets 3 from it reads that as HotFixUpdate; were the C++ values reordered
    // without this table, it would take the wrong branch.
    engine::LuaRegistry::Instance().Enum<VersionState>(
        "Qolibs.VersionState",
        {{"Error", 0}, {"PackageUpdate", 1}, {"ModuleUpdate", 2}, {"HotFixUpdate", 3}, {"LatestVersion", 4}});

    // Version is the one writable property. MaxVer, MidVer and MinVer have no setter and are asked
    // of the object on each read, so they follow a changed Version at once.
    engine::LuaRegistry::Instance()
        .Class<VersionCode>("Qolibs.VersionCode")
        .Property("Version", [](VersionCode* v) { return v->Version; }, [](VersionCode* v, int version) { v->Version = version; })
        .Property("MaxVer", [](VersionCode* v) { return v->MaxVer(); })
        .Property("MidVer", [](VersionCode* v) { return v->MidVer(); })
        .Property("MinVer", [](VersionCode* v) { return v->MinVer(); })
        .Method("ToString", &VersionCode::ToString);

    using F = FileVersionManager;
    // ClientVersion and ServerVersion hand out the address of the manager's own member, so a
    // script that sets Version on them changes the manager's state. The two file-list getters do
    // the opposite and return copies, where a script's edits have no effect on the manager.
    // Methods that take modules accept both forms ModulesOf knows, and those that take a callback
    // accept nil through CallbackOf.
    engine::LuaRegistry::Instance()
        .Class<F>("Qolibs.FileVersionManager")
        .StaticProperty("Instance", &F::Instance)
        .Property("ClientVersion", [](F* f) { return &f->ClientVersion; })
        .Property("ServerVersion", [](F* f) { return &f->ServerVersion; })
        .Method("SetClientVersionJsonData", &F::SetClientVersionJsonData)
        .Method("SetServerVersionJsonData", &F::SetServerVersionJsonData)
        .Method("GetClientVersionValue", &F::GetClientVersionValue)
        .Method("GetServerVersionValue", &F::GetServerVersionValue)
        .Method("SetClientVersionValue", &F::SetClientVersionValue)
        .Method("SetServerVersionValue", &F::SetServerVersionValue)
        .Method("SaveClientVersionDicToFile", &F::SaveClientVersionDicToFile)
        .Method("SaveServerVersionDicToFile", &F::SaveServerVersionDicToFile)
        .StaticFunction("GetServerVersionJsonName", &F::GetServerVersionJsonName)
        .StaticFunction("GetVersionStr", &F::GetVersionStr)
        .StaticFunction("GetClientVersion", &F::GetClientVersion)
        .StaticFunction("GetServerVersion", &F::GetServerVersion)
        .Method("GetVersionState", [](F* f) { return static_cast<int>(f->GetVersionState()); })
        .Method("Clear", &F::Clear)
        .Method("GetClientFileListDic", [](F* f) { return DictionaryTable(f->GetClientFileListDic()); })
        .Method("GetServerFileListDic", [](F* f) { return DictionaryTable(f->GetServerFileListDic()); })
        .Method("GetDownLoadFileList",
                [](F* f, engine::LuaArgs modules) {
                    engine::LuaTable list = LuaProxy::CreateLuaTable();
                    std::int64_t index = 0;
                    // The index is raised before it is used, so the records lie at 1, 2, 3 and so
                    // on in the manager's order, and the script can walk them as an ordinary Lua
                    // sequence. An empty result gives an empty table, not nil.
                    for (const FileVersionVo& vo : f->GetDownLoadFileList(ModulesOf(modules))) list.Set(++index, RecordTable(vo));
                    return list;
                })
        .Method("AddZipListToClientDic",
                [](F* f, std::optional<engine::LuaTable> zipFileDic) {
                    // Nil is passed on as a null pointer, which keeps it distinct from an empty
                    // table; that one arrives as a pointer to an empty dictionary.
                    if (!zipFileDic) return f->AddZipListToClientDic(nullptr);
                    // The dictionary is built in full before the manager sees it. If the third of
                    // five entries is malformed, the throw leaves the client list untouched, with
                    // nothing half added.
                    FileVersionManager::FileDic dic;
                    for (const auto& [key, value] : zipFileDic->Pairs()) {
                        const auto* name = std::get_if<std::string>(&key);
                        const auto* record = std::get_if<engine::LuaTable>(&value);
                        if (name == nullptr || record == nullptr) throw std::invalid_argument("a table of name and record is expected");
                        // The table's key becomes the dictionary's key. The record's own Name is
                        // read separately and isn't compared with it.
                        dic[*name] = RecordFrom(*record);
                    }
                    // The dictionary is a local, so the pointer holds only for the length of this
                    // call.
                    f->AddZipListToClientDic(&dic);
                })
        .Method("IsVersionNeedCheck", [](F*, std::optional<engine::LuaTable>) { return true; })
        .Method("CreateFileListDic",
                [](F* f, std::optional<engine::LuaFunction> call) { f->CreateFileListDic(CallbackOf<void(bool)>(call)); })
        .StaticFunction("GetServerFileListName", &F::GetServerFileListName)
        .Method("CreateDifferenceList",
                [](F* f, std::optional<engine::LuaFunction> call) { f->CreateDifferenceList(CallbackOf<void()>(call)); })
        .Method("GetExistSize", &F::GetExistSize)
        .Method("GetModuleAssetsCount", [](F* f, engine::LuaArgs modules) { return f->GetModuleAssetsCount(ModulesOf(modules)); })
        .Method("GetModuleAssetsSize", [](F* f, engine::LuaArgs modules) { return f->GetModuleAssetsSize(ModulesOf(modules)); })
        .StaticFunction("GetKbByByteLength", &F::GetKbByByteLength)
        .Method("IsSameAsServer", &F::IsSameAsServer)
        .Method("UpdateClientFileConfig", &F::UpdateClientFileConfig)
        .Method("DelClientFileConfig", &F::DelClientFileConfig)
        .Method("SaveClientVersionFileListToFile", &F::SaveClientVersionFileListToFile)
        .Method("DelStartUpMatchSign",
                [](F* f, std::optional<engine::LuaFunction> call) { f->DelStartUpMatchSign(CallbackOf<void(bool)>(call)); });
}

// Registers the states of the loose-file update, the handler that passes them to the scripts and
// the manager that runs the steps.
void RegisterLooseFileUpdate() {
    // As with VersionState, these numbers have to stay equal to the C++ values.
    engine::LuaRegistry::Instance().Enum<UpdateState>(
        "Qolibs.UpdateState", {{"Init", 0},
                               {"ReadLocalVersion", 1},
                               {"ReadCdnVersion", 2},
                               {"CompareVersion", 3},
                               {"CompareAssetVersion", 4},
                               {"DownloadFiles", 5},
                               {"DownloadFilesMove", 6},
                               {"DownloadFilesSuc", 7},
                               {"DownloadFilesFail", 8},
                               {"SaveVersion", 9},
                               {"Finished", 10}});

    // LuaHandler can be read and replaced from a script. SetState takes the state first and
    // gathers whatever follows into args, so the number of extra values may differ from state to
    // state.
    engine::LuaRegistry::Instance()
        .Class<ResDownLoadHandler>("Qolibs.ResDownLoadHandler")
        .StaticProperty("LuaHandler", &ResDownLoadHandler::LuaHandler, &ResDownLoadHandler::SetLuaHandler)
        .StaticFunction("SetState", [](UpdateState state, engine::LuaArgs args) { ResDownLoadHandler::SetState(state, args); });

    using R = ResDownLoadManager;
    // Some names are registered twice, once with no argument and once with it, since a member
    // pointer doesn't carry defaults and the short call needs its own lambda. For
    // StartReadCdnVersion and CleanGameRes, leaving the callback out and passing nil come to the
    // same thing: the manager receives an empty std::function.
    engine::LuaRegistry::Instance()
        .Class<R>("Qolibs.ResDownLoadManager")
        .StaticProperty("Instance", &R::Instance)
        .Property("IsPrintLog", [](R* r) { return r->IsPrintLog; }, [](R* r, bool on) { r->IsPrintLog = on; })
        .Property("IsNeedLoginSdk", &R::IsNeedLoginSdk, &R::SetIsNeedLoginSdk)
        .Property("IsNeedRunUpdate", &R::IsNeedRunUpdate, &R::SetIsNeedRunUpdate)
        .Property("ResCdnUrl", [](R* r) { return r->ResCdnUrl(); }, [](R* r, std::string url) { r->SetResCdnUrl(std::move(url)); })
        .Property("AppVersion", &R::AppVersion, &R::SetAppVersion)
        .Method("SetThreadCount", [](R* r) { r->SetThreadCount(); })
        .Method("SetThreadCount", &R::SetThreadCount)
        .Method("SetFrequencyRatio", [](R* r) { r->SetFrequencyRatio(); })
        .Method("SetFrequencyRatio", &R::SetFrequencyRatio)
        .Method("Init", &R::Init)
        .StaticFunction("GetStreamVersionContent", &R::GetStreamVersionContent)
        .StaticFunction("GetPersistentVersionContent", &R::GetPersistentVersionContent)
        .Method("GetStreamVersion", &R::GetStreamVersion)
        .Method("StartReadLocalVersion", &R::StartReadLocalVersion)
        .Method("StartReadCdnVersion", [](R* r) { r->StartReadCdnVersion({}); })
        .Method("StartReadCdnVersion",
                [](R* r, std::optional<engine::LuaFunction> check) { r->StartReadCdnVersion(CallbackOf<void(bool)>(check)); })
        .Method("CompareVersion", &R::CompareVersion)
        .Method("StartReadFileList", &R::StartReadFileList)
        .Method("ReadyDownloadList", [](R* r, int specialLimitSpeed, int delayMilliSeconds, engine::LuaArgs modules) {
            // The first two arguments are fixed and the rest form the module list. A call with (0,
            // 10, 3, 5) passes limit 0, delay 10 and modules 3 and 5; (0, 10, {3, 5}) does the
            // same. With just the two numbers the list is empty.
            r->ReadyDownloadList(specialLimitSpeed, delayMilliSeconds, ModulesOf(modules));
        })
        .Method("IsModuleAssetsDownloading",
                [](R* r, engine::LuaArgs modules) { return r->IsModuleAssetsDownloading(ModulesOf(modules)); })
        .Method("CancelDownloadingModuleAssets", &R::CancelDownloadingModuleAssets)
        .Method("CancelAllDownloadingAssets", &R::CancelAllDownloadingAssets)
        .Method("DelDownloadedModuleAssets", &R::DelDownloadedModuleAssets)
        .Method("MoveDownloadAssets", &R::MoveDownloadAssets)
        .Method("SaveVersion", &R::SaveVersion)
        .Method("CleanGameRes", [](R* r) { r->CleanGameRes({}); })
        .Method("CleanGameRes",
                [](R* r, std::optional<engine::LuaFunction> call) { r->CleanGameRes(CallbackOf<void()>(call)); })
        .StaticFunction("GetDownLoadDir", [] { return R::GetDownLoadDir(); })
        .StaticFunction("GetDownLoadDir", [](int moduleType) { return R::GetDownLoadDir(moduleType); })
        .Method("Tick", &R::Tick);
}

}  // namespace

void RegisterUpdateLua() {
    // A named local, so that the scope lasts over the three calls below; an unnamed temporary
    // would end on this very line. It is opened here again because this function runs from the
    // lambda given to OnDemand, which does not capture the scope in RegisterResourcesLua.
    const engine::LuaModuleScope scope("qo_resources");
    RegisterDownloadManager();
    RegisterVersions();
    RegisterLooseFileUpdate();
}

}  // namespace Qolibs

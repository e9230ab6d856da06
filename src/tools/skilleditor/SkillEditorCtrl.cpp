/*
 * Joins the editor panels to the Lua tool script. Script tables are turned into records in a
 * dictionary keyed by skill id, the panels edit those records, and SaveBase sends one back as a
 * table. InitLua has to succeed first: it fills the main table, used for data calls, and the
 * preview table, used for scene calls, and calls on an empty table do nothing. Edits stay in the
 * dictionary until saved, except that RemoveSkill tells the script at once.
 */
#include "tools/skilleditor/SkillEditorCtrl.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "core/launch/ApplicationUtil.h"
#include "core/io/PathUtil.h"
#include "core/runtime/SnMgr.h"
#include "core/script/LuaModule.h"
#include "core/script/LuaProxy.h"
#include "core/script/ScriptHostCallLua.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "tools/skilleditor/SkillTable.h"

namespace SkillEditor {
namespace {

constexpr const char* kToolsRoot = "LuaTools";
constexpr const char* kToolScript = "SkillEditor/SkillEditorUI.lua";
constexpr const char* kRefFolder = "LuaScripts/ref/zh/";

// A method call on a script table; nothing when the table is not there, the function is
// missing or the script fails (logged).
std::optional<engine::LuaArgs> CallMethod(const engine::LuaTable& table, std::string_view name, engine::LuaArgs args) {
    if (!table.IsValid()) return std::nullopt;
    // The table itself goes in as the first argument, as Lua's colon call does, so the script
    // function receives it as self.
    args.insert(args.begin(), table);
    try {
        return Qolibs::LuaProxy::CallFunction(table, name, args);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        return std::nullopt;
    }
}

engine::LuaTable FirstTable(const std::optional<engine::LuaArgs>& results) {
    // A failed call, no results and a first result of another type all give an invalid table, so
    // callers need a single IsValid test.
    if (!results || results->empty()) return {};
    if (const auto* table = std::get_if<engine::LuaTable>(&results->front())) return *table;
    return {};
}

}  // namespace

SkillEditorCtrl* SkillEditorCtrl::Instance() {
    // The assert disappears when NDEBUG is defined, but the main-thread rule holds there too,
    // since nothing here locks.
    assert(engine::MainThread::IsMainThread());
    static SkillEditorCtrl instance;
    return &instance;
}

std::string SkillEditorCtrl::GetLuaScriptPath(const std::string& rootPath, const std::string& luaPath) {
    return Qolibs::ScriptHostCallLua::GetLuaScriptPath(rootPath + "/" + luaPath);
}

// A script that throws and one that returns something other than a table end alike, in an invalid
// table.
engine::LuaTable SkillEditorCtrl::Require(const std::string& path) {
    try {
        const engine::LuaValue result = Qolibs::LuaProxy::CallScriptAbsPath(GetLuaScriptPath(kToolsRoot, path));
        if (const auto* table = std::get_if<engine::LuaTable>(&result)) return *table;
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    }
    return {};
}

void SkillEditorCtrl::InitLua(engine::GameObject* go) {
    const std::string refFolder = Qolibs::ApplicationUtil::IsEditorRun()
                                      ? engine::Application::dataPath() + "/../" + kRefFolder
                                      : Qolibs::PathUtil::GetStreamingAssetsPath(kRefFolder, false);
    Qolibs::LuaProxy::Init();
    // Cleared before loading, so that after a failed load the preview calls do nothing instead of
    // reaching a table from an earlier run.
    mSkillLuaHandle = {};
    mMainTable = Require(kToolScript);
    if (!mMainTable.IsValid()) {
        engine::Debug::LogError(std::string("skill editor: the tool script ").append(kToolScript).append(" gave no table"));
        return;
    }
    // The script gets its two folders before setup runs and before any data is asked for.
    CallMain("init", {GetLuaScriptPath(kToolsRoot, ""), refFolder});
    engine::LuaValue goArg;
    if (go != nullptr) {
        // The wrapper is handed over through a unique_ptr, so the Lua side owns it from here; a
        // null object leaves goArg at its default value.
        goArg = Qolibs::LuaModule::Instance().Env()->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(go));
    }
    const engine::LuaTable preview = FirstTable(CallMain("setup", {goArg}));
    // When setup returns no table, the main table takes the preview calls as well.
    mSkillLuaHandle = preview.IsValid() ? preview : mMainTable;
}

void SkillEditorCtrl::ReadAllData() {
    // Clearing ends the life of every record, so pointers from Find or GetSeletedSkillData must
    // not be kept across a reload. If the script call then fails, the dictionary stays empty.
    mSkillDataDict.clear();
    const engine::LuaTable all = FirstTable(CallMain("getAll"));
    if (!all.IsValid()) return;
    for (const auto& [key, value] : all.Pairs()) {
        const auto* id = std::get_if<std::int64_t>(&key);
        const auto* table = std::get_if<engine::LuaTable>(&value);
        // Pairs without an integer key and a table value are skipped, and the rest still load.
        if (id == nullptr || table == nullptr) continue;
        mSkillDataDict[static_cast<std::int32_t>(*id)] = SkillTable::ToRecord(*table);
    }
}

void SkillEditorCtrl::ReReadAllData() {
    CallMain("reReadRef");
    ReadAllData();
}

void SkillEditorCtrl::ImportAllModel() {
    const auto results = CallMain("getAllModel");
    // A failed call keeps the names already held, while a result that is no table leaves the list
    // empty.
    if (!results || results->empty()) return;
    mModelName.clear();
    const engine::LuaTable names = FirstTable(results);
    if (!names.IsValid()) return;
    std::vector<std::pair<std::int64_t, std::string>> keyed;
    for (const auto& [key, value] : names.Pairs()) {
        const auto* index = std::get_if<std::int64_t>(&key);
        const auto* name = std::get_if<std::string>(&value);
        if (index != nullptr && name != nullptr) keyed.emplace_back(*index, *name);
    }
    // Lua promises no order when walking a table, so the index decides: {2: "b", 1: "a"} gives
    // "a", "b".
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, name] : keyed) mModelName.push_back(std::move(name));
}

std::vector<std::int32_t> SkillEditorCtrl::GetAllKeys() const {
    std::vector<std::int32_t> keys;
    for (const auto& [id, data] : mSkillDataDict) keys.push_back(id);
    return keys;
}

bool SkillEditorCtrl::SetSeletedSkillID(std::int32_t skillId) {
    // The current id is accepted without a lookup, so true does not prove that a record exists;
    // GetSeletedSkillData can still return null.
    if (skillId == mCurSeletedSkillId) return true;
    if (!mSkillDataDict.contains(skillId)) return false;
    mCurSeletedSkillId = skillId;
    return true;
}

SkillData* SkillEditorCtrl::GetSeletedSkillData() { return Find(mCurSeletedSkillId); }

// The pointer refers into the dictionary and holds until that skill is removed or all data is read
// again.
SkillData* SkillEditorCtrl::Find(std::int32_t skillId) {
    const auto found = mSkillDataDict.find(skillId);
    return found == mSkillDataDict.end() ? nullptr : &found->second;
}

bool SkillEditorCtrl::AddSkillId(std::int32_t skillId) {
    // A taken id is refused and leaves both the existing record and the selection unchanged.
    if (mSkillDataDict.contains(skillId)) return false;
    mSkillDataDict.emplace(skillId, SkillData{});
    mCurSeletedSkillId = skillId;
    return true;
}

bool SkillEditorCtrl::ReSetSkillId(std::int32_t oldSkillId, std::int32_t newSkillId) {
    // Renaming 5 to 7 fails when 7 exists, and so does renaming 5 to 5. When there is no 5, a
    // blank record is added under 7 instead.
    if (mSkillDataDict.contains(newSkillId)) return false;
    auto node = mSkillDataDict.extract(oldSkillId);
    if (node.empty()) return AddSkillId(newSkillId);
    // The same record moves, so whoever holds it keeps editing the renamed skill.
    node.key() = newSkillId;
    mSkillDataDict.insert(std::move(node));
    mCurSeletedSkillId = newSkillId;
    return true;
}

void SkillEditorCtrl::SetBase(std::int32_t skillId, float endTime, std::int32_t animatType, std::int32_t dis,
                              std::int32_t displayOther, std::int32_t cameraType) {
    SkillData* data = Find(skillId);
    if (data == nullptr) return;
    data->EndTime = endTime;
    data->AnimatType = animatType;
    data->TargetDis = dis;
    data->DisplayOtherHeroType = displayOther;
    data->CameraType = cameraType;
}

void SkillEditorCtrl::SaveBase(std::int32_t skillId) {
    SkillData* data = Find(skillId);
    if (data == nullptr || !mMainTable.IsValid()) return;
    // The script function serves both saving and removal: an id with a table stores the skill, and
    // SaveForRemove passes the id alone.
    CallMain("updateItem", {std::int64_t{skillId}, SkillTable::FromRecord(*data)});
}

void SkillEditorCtrl::SaveForRemove(std::int32_t skillId) { CallMain("updateItem", {std::int64_t{skillId}}); }

void SkillEditorCtrl::AddTimeBase(std::int32_t skillId, const std::shared_ptr<TimeBase>& tb) {
    SkillData* data = Find(skillId);
    if (data == nullptr || tb == nullptr) return;
    // TimeSn identifies an entry, so adding one that is already held changes nothing.
    const bool held = std::any_of(data->AllTimeData.begin(), data->AllTimeData.end(),
                                  [&](const auto& entry) { return entry->TimeSn == tb->TimeSn; });
    if (held) return;
    data->AllTimeData.push_back(tb);
    // The new entry is at the back and the sort is stable, so it lands after entries with the same
    // start: adding a 1 to starts 1 and 3 puts it second.
    data->SrotTimeBase();
}

void SkillEditorCtrl::RemoveTimeData(std::int32_t skillId, std::uint32_t sn) {
    SkillData* data = Find(skillId);
    if (data == nullptr) return;
    auto& entries = data->AllTimeData;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry->TimeSn == sn; });
    // A number this skill does not hold is not disposed of, as it may belong to an entry
    // elsewhere.
    if (found == entries.end()) return;
    entries.erase(found);
    Qolibs::SnMgr::Instance()->DisposeSn(sn);
}

void SkillEditorCtrl::RemoveSkill(std::int32_t skillId) {
    SkillData* data = Find(skillId);
    if (data == nullptr) return;
    // The numbers must be read before the erase, which destroys the record that data points to.
    for (const auto& entry : data->AllTimeData) Qolibs::SnMgr::Instance()->DisposeSn(entry->TimeSn);
    mSkillDataDict.erase(skillId);
    SaveForRemove(skillId);
}

void SkillEditorCtrl::AddHero(std::int32_t type, const std::string& templatePath) {
    CallPreview("addHeroCall", {std::int64_t{type}, templatePath});
}
void SkillEditorCtrl::ClearEnemy() { CallPreview("clearEnemy"); }
void SkillEditorCtrl::ClearCompanion() { CallPreview("clearCompanion"); }
// Only the id goes over, so edits that SaveBase has not sent are not part of this call.
void SkillEditorCtrl::Play() { CallPreview("play", {std::int64_t{mCurSeletedSkillId}}); }
void SkillEditorCtrl::SetBackHero() { CallPreview("setBackHero"); }
void SkillEditorCtrl::SetFocusCamera(bool isOn) { CallPreview("setFocusCamera", {isOn}); }
void SkillEditorCtrl::SetHeroFarType(bool beFar) { CallPreview("setFarType", {beFar}); }

std::optional<engine::LuaArgs> SkillEditorCtrl::CallMain(std::string_view name, engine::LuaArgs args) {
    return CallMethod(mMainTable, name, std::move(args));
}

void SkillEditorCtrl::CallPreview(std::string_view name, engine::LuaArgs args) {
    // The result is dropped; a script error has already been logged by CallMethod.
    CallMethod(mSkillLuaHandle, name, std::move(args));
}

}  // namespace SkillEditor

/*
 * Answers which module a resource name belongs to and whether it ships in the package, from a JSON
 * table, and keeps a few restart-proof signs in the player preferences. Init loads the text and
 * ParseJsonStr turns it into records, held both by module number and by list entry; the name
 * queries then walk the records in module order and match entries against the name. They find
 * nothing until a table has been parsed. CheckAddMatchSign and CheckDelMatchSign tie the table to
 * the match sign through mMatchVersionList, which lives in memory, while the sign itself survives
 * a restart.
 */
#include "resources/AssetsUtils.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/text/StringUtil.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/PlayerPrefs.h"
#include "resources/cache/ResMgr.h"

namespace Qolibs {

// Built on the first call and kept until the program ends; callers do not own the pointer.
AssetsUtils* AssetsUtils::Instance() {
    static AssetsUtils instance;
    return &instance;
}

void AssetsUtils::AddMatchSign() {
    engine::PlayerPrefs::SetInt(START_UP_MATCH_VERSION, 1);
    engine::PlayerPrefs::Save();
}

// The list goes together with the saved key, so that no module still counts as pending once the
// sign is gone.
void AssetsUtils::DelMatchSign() {
    mMatchVersionList.clear();
    engine::PlayerPrefs::DeleteKey(START_UP_MATCH_VERSION);
    engine::PlayerPrefs::Save();
}

// The presence of the key is the sign; the stored value 1 is not looked at.
bool AssetsUtils::IsHasMatchSign() const { return engine::PlayerPrefs::HasKey(START_UP_MATCH_VERSION); }

void AssetsUtils::AddCleanResSign(bool isAddClearGameResSign, bool isAddClearZipResSign) {
    if (isAddClearGameResSign) engine::PlayerPrefs::SetInt(CLEAN_GAME_RES, 1);
    if (isAddClearZipResSign) engine::PlayerPrefs::SetInt(CLEAN_ZIP_GAME_RES, 1);
    engine::PlayerPrefs::Save();
}

void AssetsUtils::DelCleanResSign(bool isDelClearGameResSign, bool isDelClearZipResSign) {
    if (isDelClearGameResSign) engine::PlayerPrefs::DeleteKey(CLEAN_GAME_RES);
    if (isDelClearZipResSign) engine::PlayerPrefs::DeleteKey(CLEAN_ZIP_GAME_RES);
    engine::PlayerPrefs::Save();
}

// The requested signs must be present together, and asking for neither gives false. With
// CLEAN_GAME_RES alone saved, (true, false) gives true but (true, true) gives false.
bool AssetsUtils::IsHasCleanResSign(bool isCheckClearGameResSign, bool isCheckClearZipResSign) const {
    if (!isCheckClearGameResSign && !isCheckClearZipResSign) return false;
    return (!isCheckClearGameResSign || engine::PlayerPrefs::HasKey(CLEAN_GAME_RES)) &&
           (!isCheckClearZipResSign || engine::PlayerPrefs::HasKey(CLEAN_ZIP_GAME_RES));
}

}  // namespace Qolibs

namespace Qolibs {
namespace {

// Removes the space character alone; tabs and line breaks stay part of an entry.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Just the number 1 counts as set: 0 and 2 both give false. A missing key throws instead of
// defaulting to false.
bool Flag(const nlohmann::json& element, const char* key) { return element.at(key).get<std::int64_t>() == 1; }

std::string ListText(const nlohmann::json& element, const char* key) {
    const auto& value = element.at(key);
    if (!value.is_string()) throw std::runtime_error(std::string("资源配置字段类型错误：") + key);
    return value.get<std::string>();
}

const std::optional<std::vector<std::string>>& ListOf(const AssetsConfigVo& record, bool whole) {
    return whole ? record.WholeResList : record.CutResList;
}

}  // namespace

void AssetsUtils::Init(const std::string& resSplitType, std::function<void(bool)> callBack) {
    if (resSplitType.empty()) Debuger::Error("资源切分类型不可传空");
    const std::string path = "arts/config/" + std::string(AssetSetting::Android) + "ResData" + resSplitType + ".txt";
    ResMgr::Ins()->PreLoad(path, [this, path, &callBack](const LoadArg&) {
        const auto text = ResMgr::Ins()->Load<engine::TextAsset>(path);
        if (!text) {
            if (callBack) callBack(false);
            return;
        }
        // Parsing comes before the callback, so the callback can already query the new table.
        ParseJsonStr(text->text());
        if (callBack) callBack(true);
    }, LoadArg());
}

// Appends the comma-separated pieces of one list to the record. "a.b, ,c.k" gives "a.b" and "c.k",
// while a text without real pieces leaves the optional unset, which the queries treat as "no list"
// rather than as an empty one.
void AssetsUtils::AddEntries(AssetsConfigVo& record, const std::string& list, bool whole) {
    const char* layout = whole ? "资源配置整包出错：" : "资源配置分包出错：";
    auto& entries = whole ? record.WholeResList : record.CutResList;
    for (const auto& piece : StringUtil::SplitWithString(WithoutSpaces(list), ",")) {
        if (piece.empty()) continue;
        if (entries && std::find(entries->begin(), entries->end(), piece) != entries->end()) {
            throw std::runtime_error(std::string(layout) + "资源模块列表存在重复项：" + piece);
        }
        // Holds the entries of the lists finished so far, so an entry may stand in the table once,
        // a module's own split and whole lists included.
        if (const auto holder = mResAssetsConfigDic.find(piece); holder != mResAssetsConfigDic.end()) {
            throw std::runtime_error(std::string(layout) + piece + "存在多个模块资源类型：" + std::to_string(holder->second->ModuleType) + "、" +
                                     std::to_string(record.ModuleType));
        }
        if (!entries) entries.emplace();
        entries->push_back(piece);
    }
}

void AssetsUtils::ParseJsonStr(const std::string& jsonStr) {
    // The text is stored before it is checked, so GetJsonStr returns it even when the parse below
    // throws.
    mJsonStr = jsonStr;
    mModuleAssetConfigDic.clear();
    mResAssetsConfigDic.clear();
    // Resets the pending modules in memory; the saved match sign stays as it is.
    mMatchVersionList.clear();
    if (jsonStr.empty()) throw std::runtime_error("资源配置不存在");
    const auto table = nlohmann::json::parse(jsonStr);
    if (!table.is_array()) throw std::runtime_error("资源配置不是数组");
    for (const auto& element : table) {
        auto record = std::make_shared<AssetsConfigVo>();
        record->ModuleType = static_cast<int>(element.at("module_type").get<std::int64_t>());
        record->IsStartupAutoUpdate = Flag(element, "startup_auto_update");
        record->IsStartUpMatchVersion = Flag(element, "startup_match_version");
        record->IsCutInStream = Flag(element, "cut_in_stream");
        record->IsWholeInStream = Flag(element, "whole_in_stream");
        for (const bool whole : {false, true}) {
            AddEntries(*record, ListText(element, whole ? "whole_res_list" : "cut_res_list"), whole);
            if (const auto& entries = ListOf(*record, whole)) {
                // Entered after the list is complete, so that a repeat inside one list is reported
                // by the duplicate check and not as a clash between modules.
                for (const auto& entry : *entries) mResAssetsConfigDic.emplace(entry, record);
            }
        }
        if (!mModuleAssetConfigDic.emplace(record->ModuleType, record).second) {
            throw std::runtime_error("资源配置模块重复：" + std::to_string(record->ModuleType));
        }
    }
}

bool AssetsUtils::IsCovered(const std::string& name) {
    return name.ends_with(AssetSetting::LuaSuffix) || name.ends_with(AssetSetting::ABSuffix) || name.ends_with(AssetSetting::ConfigSuffix) ||
           name.starts_with(AssetSetting::ExtraUnPackDir);
}

// An entry without a star matches as a plain substring: "ui/main" covers "arts/ui/main_a.b". With
// a star it is a regular expression searched for anywhere in the name, so the star repeats what
// precedes it and "ui/.*_a" is the form for "anything between". A pattern that does not compile,
// such as "*a", matches nothing.
bool AssetsUtils::EntryMatches(const std::string& entry, const std::string& name) {
    if (entry.find('*') == std::string::npos) return name.find(entry) != std::string::npos;
    try {
        return std::regex_search(name, std::regex(entry));
    } catch (const std::regex_error&) {
        return false;
    }
}

// The map is ordered by module number, so when modules 3 and 7 both match, 3 wins. The pointer
// refers to a record owned by the table and must not be kept across another ParseJsonStr.
const AssetsConfigVo* AssetsUtils::GetAssetsConfigVo(bool isWholeApk, const std::string& name) const {
    for (const auto& [type, record] : mModuleAssetConfigDic) {
        const auto& entries = ListOf(*record, isWholeApk);
        if (!entries) continue;
        for (const auto& entry : *entries) {
            if (EntryMatches(entry, name)) return record.get();
        }
    }
    return nullptr;
}

bool AssetsUtils::IsStarUpAutoUpdate(int moduleType) const {
    const auto found = mModuleAssetConfigDic.find(moduleType);
    return found != mModuleAssetConfigDic.end() && found->second->IsStartupAutoUpdate;
}

// Looks in the split layout; uncovered names and names without a match fall to the remainder
// module, 10000.
int AssetsUtils::GetAssetsModuleType(const std::string& name) const {
    if (!IsCovered(name)) return mRemainAssetsModuleType;
    const AssetsConfigVo* record = GetAssetsConfigVo(false, name);
    return record ? record->ModuleType : mRemainAssetsModuleType;
}

bool AssetsUtils::IsStartUpMatchVersion(const std::string& name) const {
    if (!IsCovered(name)) return false;
    const AssetsConfigVo* record = GetAssetsConfigVo(false, name);
    return record && record->IsStartUpMatchVersion;
}

bool AssetsUtils::IsAssetsInStream(bool isWholeApk, const std::string& name) const {
    auto flagOf = [isWholeApk](const AssetsConfigVo& record) { return isWholeApk ? record.IsWholeInStream : record.IsCutInStream; };
    auto listed = [&](const AssetsConfigVo& record) {
        const auto& entries = ListOf(record, isWholeApk);
        return entries && std::any_of(entries->begin(), entries->end(), [&](const std::string& entry) { return EntryMatches(entry, name); });
    };
    for (const auto& [type, record] : mModuleAssetConfigDic) {
        // The remainder module is held back until the others have had their chance, since its list
        // is read differently below.
        if (type == mRemainAssetsModuleType || !ListOf(*record, isWholeApk)) continue;
        if (listed(*record)) return flagOf(*record);
    }
    const auto remain = mModuleAssetConfigDic.find(mRemainAssetsModuleType);
    if (remain == mModuleAssetConfigDic.end()) return false;
    const AssetsConfigVo& record = *remain->second;
    // Without a list the remainder module's flag decides for whatever no other module claimed.
    if (!ListOf(record, isWholeApk)) return flagOf(record);
    // With a list, listed names follow the flag and the rest get its opposite. Flag set and list
    // "a": "a" ships, "b" does not; flag clear: "b" ships, "a" does not.
    return flagOf(record) ? listed(record) : !listed(record);
}

// Joins the lists in the order of the given modules, keeping the first of equal entries; unknown
// modules and modules without a list add nothing.
std::vector<std::string> AssetsUtils::GetContainResList(bool isWholeApk, const std::vector<int>& moduleTypeList) const {
    std::vector<std::string> result;
    for (const int type : moduleTypeList) {
        const auto found = mModuleAssetConfigDic.find(type);
        if (found == mModuleAssetConfigDic.end()) continue;
        const auto& entries = ListOf(*found->second, isWholeApk);
        if (!entries) continue;
        for (const auto& entry : *entries) {
            if (std::find(result.begin(), result.end(), entry) == result.end()) result.push_back(entry);
        }
    }
    return result;
}

// Notes the modules that must match at start-up and saves the sign for each newly noted one.
// Unknown, unflagged and already noted modules are passed over.
void AssetsUtils::CheckAddMatchSign(const std::vector<int>& moduleTypeList) {
    for (const int type : moduleTypeList) {
        const auto found = mModuleAssetConfigDic.find(type);
        if (found == mModuleAssetConfigDic.end() || !found->second->IsStartUpMatchVersion) continue;
        if (std::find(mMatchVersionList.begin(), mMatchVersionList.end(), type) != mMatchVersionList.end()) continue;
        mMatchVersionList.push_back(type);
        AddMatchSign();
    }
}

void AssetsUtils::CheckDelMatchSign(const std::vector<int>& moduleTypeList) {
    for (const int type : moduleTypeList) {
        const auto found = mModuleAssetConfigDic.find(type);
        if (found == mModuleAssetConfigDic.end() || !found->second->IsStartUpMatchVersion) continue;
        const auto at = std::find(mMatchVersionList.begin(), mMatchVersionList.end(), type);
        if (at == mMatchVersionList.end()) continue;
        mMatchVersionList.erase(at);
        // The sign goes when the last noted module is done: with 2 and 5 noted, finishing 2 keeps
        // it and finishing 5 deletes it. Modules that were not noted leave it untouched.
        if (mMatchVersionList.empty()) DelMatchSign();
    }
}

}  // namespace Qolibs

/*
 * Converts a skill record to a Lua table and back. Both directions walk kLists to pair an entry
 * kind with its array key, then leave the single entry to WriteEntry or ReadEntry. Those two must
 * use the same keys and the same conditions, or a value is lost on the way through. Reading is
 * tolerant: a missing value or one of another type becomes 0 or an empty text.
 */
#include "tools/skilleditor/SkillTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/script/LuaProxy.h"
#include "tools/skilleditor/SkillEditorDef.h"

namespace SkillEditor {
namespace {

using engine::LuaTable;
using engine::LuaValue;

// A script number can arrive as an integer or a double, so both are tried. Anything else gives 0,
// including a string that spells a number.
double NumberOf(const LuaValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    return 0;
}

float FloatAt(const LuaTable& table, std::string_view key) { return static_cast<float>(NumberOf(table.Get(key))); }

std::int32_t IntAt(const LuaTable& table, std::string_view key) {
    const double number = NumberOf(table.Get(key));
    // NaN would pass through the clamp, and casting it to an integer is undefined, so it is turned
    // into 0 here, as are the infinities.
    if (!std::isfinite(number)) return 0;
    // Truncates toward zero and then limits to the 32-bit range: 3.9 gives 3, -3.9 gives -3 and
    // 1e12 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
}

std::string TextAt(const LuaTable& table, std::string_view key) {
    const LuaValue value = table.Get(key);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

// The table-valued entries under integer keys, in ascending key order.
std::vector<LuaTable> ArrayEntries(const LuaTable& list) {
    std::vector<std::pair<std::int64_t, LuaTable>> keyed;
    for (auto& [key, value] : list.Pairs()) {
        const auto* index = std::get_if<std::int64_t>(&key);
        auto* entry = std::get_if<LuaTable>(&value);
        if (index != nullptr && entry != nullptr) keyed.emplace_back(*index, std::move(*entry));
    }
    // Lua tables have no fixed walking order, so the keys decide. Gaps are closed: keys 1, 2 and 5
    // give three entries in that order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LuaTable> entries;
    for (auto& [index, entry] : keyed) entries.push_back(std::move(entry));
    return entries;
}

std::shared_ptr<TimeBase> ReadEntry(std::uint8_t kind, const LuaTable& entry) {
    // Construction draws a new serial, so reading the same table twice gives entries with
    // different serials.
    auto tb = std::make_shared<TimeBase>();
    const float time = FloatAt(entry, "time");
    switch (kind) {
        case SkillEditorDef::SKILL_TIME_AUDIO:
            tb->SetAudioData(time, TextAt(entry, "aname"));
            break;
        case SkillEditorDef::SKILL_TIME_EFT: {
            const std::int32_t eftType = IntAt(entry, "eType");
            // Effect type 0 takes an end time; other types take a speed and an end point, and only
            // type 2 a height. Fields outside the type are read as 0 even if the table has them:
            // type 0 with a "speed" of 30 gets speed 0.
            const bool flies = eftType != 0;
            tb->SetEftData(time, eftType, TextAt(entry, "ename"), IntAt(entry, "epType"), flies ? IntAt(entry, "speed") : 0,
                           flies ? IntAt(entry, "endpType") : 0, flies ? 0.0f : FloatAt(entry, "endTime"),
                           eftType == 2 ? FloatAt(entry, "height") : 0.0f);
            break;
        }
        case SkillEditorDef::SKILL_TIME_TARGET:
            tb->SetTargetData(time, IntAt(entry, "hitActHash"), TextAt(entry, "hitEft"), IntAt(entry, "hitType"));
            break;
        default:
            tb->SetSkipSkillData(time, IntAt(entry, "skipType"));
            break;
    }
    return tb;
}

LuaTable WriteEntry(const TimeBase& tb) {
    LuaTable entry = Qolibs::LuaProxy::CreateLuaTable();
    // Widening a float to double is exact, so reading it back gives the same float.
    entry.Set("time", static_cast<double>(tb.StartTime));
    switch (tb.TimeType) {
        case SkillEditorDef::SKILL_TIME_AUDIO:
            entry.Set("aname", tb.AudioName);
            break;
        case SkillEditorDef::SKILL_TIME_EFT:
            entry.Set("ename", tb.EftName);
            entry.Set("eType", std::int64_t{tb.EftType});
            entry.Set("epType", std::int64_t{tb.EftPointType});
            // Mirrors the conditions in ReadEntry, so just the keys that are read back for this
            // effect type are written.
            if (tb.EftType != 0) {
                entry.Set("speed", std::int64_t{tb.Speed});
                entry.Set("endpType", std::int64_t{tb.EftEndPointType});
                if (tb.EftType == 2) entry.Set("height", static_cast<double>(tb.EftHeight));
            } else {
                entry.Set("endTime", static_cast<double>(tb.EndTime));
            }
            break;
        case SkillEditorDef::SKILL_TIME_TARGET:
            entry.Set("hitActHash", std::int64_t{tb.TargetActType});
            entry.Set("hitEft", tb.HitEftName);
            entry.Set("hitType", std::int64_t{tb.TargetHitPointType});
            break;
        default:
            entry.Set("skipType", std::int64_t{tb.SkipType});
            break;
    }
    return entry;
}

// Entries of a kind not listed here are neither written nor read. A new kind needs a row here and
// a case in both ReadEntry and WriteEntry.
constexpr std::pair<std::uint8_t, std::string_view> kLists[] = {
    {SkillEditorDef::SKILL_TIME_AUDIO, "audio"},
    {SkillEditorDef::SKILL_TIME_EFT, "eft"},
    {SkillEditorDef::SKILL_TIME_TARGET, "target"},
    {SkillEditorDef::SKILL_TIME_SKIP, "skip"},
};

}  // namespace

LuaTable SkillTable::FromRecord(SkillData& data) {
    LuaTable table = Qolibs::LuaProxy::CreateLuaTable();
    table.Set("endTime", static_cast<double>(data.EndTime));
    table.Set("animatType", std::int64_t{data.AnimatType});
    table.Set("dis", std::int64_t{data.TargetDis});
    table.Set("displayOtherHero", std::int64_t{data.DisplayOtherHeroType});
    table.Set("cameraType", std::int64_t{data.CameraType});
    // Sorting before the split keeps each array in time order. Effects at 0.5 and 0.1 with a sound
    // at 0.2 become "eft" 1 = 0.1, 2 = 0.5 and "audio" 1 = 0.2.
    data.SrotTimeBase();
    for (const auto& [kind, key] : kLists) {
        LuaTable list;
        std::int64_t count = 0;
        for (const auto& tb : data.AllTimeData) {
            if (tb->TimeType != kind) continue;
            if (!list.IsValid()) list = Qolibs::LuaProxy::CreateLuaTable();
            // Counts per kind and increments first, so each array starts at 1 as Lua expects.
            list.Set(++count, WriteEntry(*tb));
        }
        if (list.IsValid()) table.Set(key, list);
    }
    return table;
}

SkillData SkillTable::ToRecord(const LuaTable& table) {
    SkillData data;
    data.EndTime = FloatAt(table, "endTime");
    data.AnimatType = IntAt(table, "animatType");
    data.TargetDis = IntAt(table, "dis");
    data.DisplayOtherHeroType = IntAt(table, "displayOtherHero");
    data.CameraType = IntAt(table, "cameraType");
    for (const auto& [kind, key] : kLists) {
        LuaTable list = table.GetTable(key);
        // The older key is only read. FromRecord writes "skip", so a converted record moves to the
        // new key.
        if (!list.IsValid() && kind == SkillEditorDef::SKILL_TIME_SKIP) list = table.GetTable("skipSkill");
        if (!list.IsValid()) continue;
        for (const LuaTable& entry : ArrayEntries(list)) data.AllTimeData.push_back(ReadEntry(kind, entry));
    }
    // The entries were appended kind by kind, so this sort is what mixes the kinds by start time.
    data.SrotTimeBase();
    return data;
}

}  // namespace SkillEditor

#pragma once
// The two conversions between a skill record and its script-side table. The table holds the five
// base values ("endTime", "animatType", "dis", "displayOtherHero", "cameraType") and one array
// per entry kind ("audio", "eft", "target", "skip"), each an array 1..n in start-time order, a
// kind without entries writing no key. Skip entries are read from "skip", or from the older
// "skipSkill" when the table has no "skip". Array entries are read in ascending key order. Needs
// the Lua environment of LuaProxy; main thread only.
#include "engine/lua/LuaValue.h"
#include "tools/skilleditor/SkillData.h"

namespace SkillEditor {

class SkillTable {
public:
    // Sorts the record's entries first.
    static engine::LuaTable FromRecord(SkillData& data);
    // A new record whose entries take fresh serials, sorted by start time.
    static SkillData ToRecord(const engine::LuaTable& table);
};

}  // namespace SkillEditor

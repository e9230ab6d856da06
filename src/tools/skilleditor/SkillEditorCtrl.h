#pragma once
// The bridge between the skill editor's panels and its tool script. A lazily made singleton that
// lives for the rest of the process: it starts the script, keeps a working copy of every skill
// (a change reaches the script only through SaveBase or RemoveSkill) and forwards the preview
// commands. Every script function is called as a method of its table; one the table lacks does
// nothing and yields nothing, and a script error is logged and counts as no result. The preview
// table is what "setup" returns when that is a table, else the main table; before InitLua the
// preview commands do nothing. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaValue.h"
#include "tools/skilleditor/SkillData.h"

namespace engine {
class GameObject;
}

namespace SkillEditor {

class SkillEditorCtrl {
public:
    static SkillEditorCtrl* Instance();

    // The persistent copy of rootPath/luaPath when that file exists, otherwise the packaged path.
    static std::string GetLuaScriptPath(const std::string& rootPath, const std::string& luaPath);
    // Runs a tool script; its first result when that is a table, else an invalid table.
    engine::LuaTable Require(const std::string& path);
    void InitLua(engine::GameObject* go);

    void ReadAllData();
    void ReReadAllData();
    void ImportAllModel();
    std::vector<std::int32_t> GetAllKeys() const;
    bool SetSeletedSkillID(std::int32_t skillId);
    std::int32_t GetSeletedSkillId() const { return mCurSeletedSkillId; }
    // nullptr when the selected id holds no skill.
    SkillData* GetSeletedSkillData();
    bool AddSkillId(std::int32_t skillId);
    bool ReSetSkillId(std::int32_t oldSkillId, std::int32_t newSkillId);
    void SetBase(std::int32_t skillId, float endTime, std::int32_t animatType, std::int32_t dis,
                 std::int32_t displayOther, std::int32_t cameraType);
    void SaveBase(std::int32_t skillId);
    void SaveForRemove(std::int32_t skillId);
    void AddTimeBase(std::int32_t skillId, const std::shared_ptr<TimeBase>& tb);
    void RemoveTimeData(std::int32_t skillId, std::uint32_t sn);
    void RemoveSkill(std::int32_t skillId);

    void AddHero(std::int32_t type, const std::string& templatePath);
    void ClearEnemy();
    void ClearCompanion();
    void Play();
    void SetBackHero();
    void SetFocusCamera(bool isOn);
    void SetHeroFarType(bool beFar);

    const std::vector<std::string>& ModelNames() const { return mModelName; }
    // nullptr when the id holds no skill.
    SkillData* Find(std::int32_t skillId);

private:
    std::optional<engine::LuaArgs> CallMain(std::string_view name, engine::LuaArgs args = {});
    void CallPreview(std::string_view name, engine::LuaArgs args = {});

    engine::LuaTable mMainTable;
    engine::LuaTable mSkillLuaHandle;
    std::map<std::int32_t, SkillData> mSkillDataDict;
    std::int32_t mCurSeletedSkillId = -1;
    std::vector<std::string> mModelName;
};

}  // namespace SkillEditor

/*
 * Each list is a function-local static, built on the first call and returned by the same const
 * reference from then on. For the plain lists the position of a label is the number a record
 * keeps, so inserting or reordering labels changes what existing records mean; new ones belong at
 * the end. The reaction list differs: a record keeps the animator hash, and HitHash2Type turns it
 * back into a position.
 */
#include "tools/skilleditor/SkillEditorDef.h"

#include "engine/anim/Animator.h"

namespace SkillEditor {

const SkillEditorDef::Options& SkillEditorDef::TIME_TYPE() {
    static const Options options{"音频", "特效", "目标表现"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::ANIMAT_TYPE() {
    static const Options options{ACT_ATK01, ACT_ATK02, ACT_SKILL01, ACT_SKILL02, ACT_SKILL03, ACT_SKILLMIX, ACT_SKILLMAX};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::MOVE_DIST_TYPE() {
    static const Options options{"原地", "需要移动距离"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::DISPLAY_TYPE() {
    static const Options options{"全显", "只显示主角", "只显示目标单位"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::CAMERA_TYPE() {
    static const Options options{"近镜", "远镜", "远程斜镜", "镜头挂点"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::EFT_TYPE() {
    static const Options options{"点放", "直线子弹", "抛物线炮弹"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::EFT_POINT_TYPE() {
    static const Options options{"战场中心", "主武器左", "主武器右", "自己脚下", "自己身上", "目标脚下", "目标身上"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::EFT_END_POINT_TYPE() {
    static const Options options{"战场中心", "目标脚下", "目标身上"};
    return options;
}

const SkillEditorDef::Options& SkillEditorDef::TARGET_HIT_POINT_TYPE() {
    static const Options options{"目标脚下", "目标身上", "无"};
    return options;
}

const std::vector<std::pair<std::string, int>>& SkillEditorDef::TARGET_HIT_ACT_TYPE() {
    using engine::Animator;
    // The first entry carries hash 0, so a record without a reaction and HitHash2Type's fallback
    // both land on index 0.
    static const std::vector<std::pair<std::string, int>> map{
        {"无", 0},
        {"受击1", Animator::StringToHash(ACT_HIT01)},
        {"受击2", Animator::StringToHash(ACT_HIT02)},
        {"受击3", Animator::StringToHash(ACT_HIT03)},
        {"倒下", Animator::StringToHash(ACT_DIE)},
    };
    return map;
}

const SkillEditorDef::Options& SkillEditorDef::TARGET_HIT_ACT_KEYs() {
    // Copied from the map rather than typed again, so a label's index here is the index of its
    // hash there.
    static const Options keys = [] {
        Options labels;
        for (const auto& [label, hash] : TARGET_HIT_ACT_TYPE()) labels.push_back(label);
        return labels;
    }();
    return keys;
}

// A linear search over five entries: the hash of "hit02" gives 2, while 0 or an unknown hash gives
// 0, the label for no reaction.
int SkillEditorDef::HitHash2Type(int hash) {
    const auto& map = TARGET_HIT_ACT_TYPE();
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i].second == hash) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace SkillEditor

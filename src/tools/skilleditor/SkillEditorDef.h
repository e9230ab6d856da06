#pragma once
// The skill editor's constants and option lists. A dropdown shows a list and its index is the
// value a record stores; the reaction list maps its labels to animator state hashes. Everything
// is immutable after first use; main thread only, like the whole tool.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace SkillEditor {

class SkillEditorDef {
public:
    static constexpr std::uint8_t SKILL_TIME_AUDIO = 0;
    static constexpr std::uint8_t SKILL_TIME_EFT = 1;
    static constexpr std::uint8_t SKILL_TIME_TARGET = 2;
    static constexpr std::uint8_t SKILL_TIME_SKIP = 3;

    static constexpr const char* ACT_STAND = "stand";
    static constexpr const char* ACT_GETUP = "getup";
    static constexpr const char* ACT_READY = "ready";
    static constexpr const char* ACT_GOIN = "goin";
    static constexpr const char* ACT_WIN = "win";
    static constexpr const char* ACT_HIT01 = "hit01";
    static constexpr const char* ACT_HIT02 = "hit02";
    static constexpr const char* ACT_HIT03 = "hit03";
    static constexpr const char* ACT_DIE = "die";
    static constexpr const char* ACT_ATK01 = "atk01";
    static constexpr const char* ACT_ATK02 = "atk02";
    static constexpr const char* ACT_SKILL01 = "skill01";
    static constexpr const char* ACT_SKILL02 = "skill02";
    static constexpr const char* ACT_SKILL03 = "skill03";
    static constexpr const char* ACT_SKILLMIX = "skillmix";
    static constexpr const char* ACT_SKILLMAX = "skillmax";

    using Options = std::vector<std::string>;
    static const Options& TIME_TYPE();
    static const Options& ANIMAT_TYPE();
    static const Options& MOVE_DIST_TYPE();
    static const Options& DISPLAY_TYPE();
    static const Options& CAMERA_TYPE();
    static const Options& EFT_TYPE();
    static const Options& EFT_POINT_TYPE();
    static const Options& EFT_END_POINT_TYPE();
    static const Options& TARGET_HIT_POINT_TYPE();

    // Reaction label to animator state hash, in dropdown order.
    static const std::vector<std::pair<std::string, int>>& TARGET_HIT_ACT_TYPE();
    // The reaction labels in map order.
    static const Options& TARGET_HIT_ACT_KEYs();
    // The dropdown index of the first label whose hash is `hash`; 0 when none has it.
    static int HitHash2Type(int hash);
};

}  // namespace SkillEditor

/*
 * Fills a time entry as one of four kinds. Each setter writes the kind together with the start
 * time and that kind's own values, and leaves the fields of the other kinds as they were. Code
 * that reads an entry must therefore look at TimeType first, as WriteEntry does.
 */
#include "tools/skilleditor/TimeBase.h"

#include <utility>

#include "core/runtime/SnMgr.h"
#include "tools/skilleditor/SkillEditorDef.h"

namespace SkillEditor {

// SkillEditorTimeUI names an entry by this serial when it removes it from the skill.
TimeBase::TimeBase() : TimeSn(Qolibs::SnMgr::Instance()->GetSn()) {}

void TimeBase::SetAudioData(float time, std::string audioName) {
    TimeType = SkillEditorDef::SKILL_TIME_AUDIO;
    StartTime = time;
    AudioName = std::move(audioName);
}

void TimeBase::SetEftData(float time, std::int32_t eftType, std::string eftName, std::int32_t pointType,
                          std::int32_t speed, std::int32_t endPointType, float endTime, float height) {
    // Values are stored as given; ReadEntry is what zeroes those an effect type does not use.
    TimeType = SkillEditorDef::SKILL_TIME_EFT;
    StartTime = time;
    EftType = eftType;
    EftName = std::move(eftName);
    EftPointType = pointType;
    Speed = speed;
    EftEndPointType = endPointType;
    EndTime = endTime;
    EftHeight = height;
}

void TimeBase::SetTargetData(float time, std::int32_t actType, std::string eftName, std::int32_t hitPointType) {
    TimeType = SkillEditorDef::SKILL_TIME_TARGET;
    StartTime = time;
    TargetActType = actType;
    HitEftName = std::move(eftName);
    TargetHitPointType = hitPointType;
}

void TimeBase::SetSkipSkillData(float time, std::int32_t skipType) {
    TimeType = SkillEditorDef::SKILL_TIME_SKIP;
    StartTime = time;
    SkipType = skipType;
}

}  // namespace SkillEditor

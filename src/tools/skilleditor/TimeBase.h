#pragma once
// One timed entry of a skill. One record serves the four kinds (audio, effect, target reaction,
// skip); each kind reads only its own fields. The serial is taken from SnMgr at construction and
// identifies the entry inside the tool. The setters overwrite one kind's fields together with
// the kind and start time and leave the rest. Main thread only.
#include <cstdint>
#include <string>

namespace SkillEditor {

class TimeBase {
public:
    TimeBase();

    std::uint32_t TimeSn = 0;
    float StartTime = 0;
    std::uint8_t TimeType = 0;
    std::string AudioName;
    std::int32_t EftType = 0;
    std::string EftName;
    std::int32_t EftPointType = 0;
    float EndTime = 0;
    std::int32_t Speed = 0;
    std::int32_t EftEndPointType = 0;
    float EftHeight = 0;
    std::int32_t TargetActType = 0;
    // 5 plus the hit-point dropdown index.
    std::int32_t TargetHitPointType = 0;
    std::string HitEftName;
    std::int32_t SkipType = 0;

    void SetAudioData(float time, std::string audioName);
    void SetEftData(float time, std::int32_t eftType, std::string eftName, std::int32_t pointType, std::int32_t speed,
                    std::int32_t endPointType, float endTime, float height);
    void SetTargetData(float time, std::int32_t actType, std::string eftName, std::int32_t hitPointType);
    void SetSkipSkillData(float time, std::int32_t skipType);
};

}  // namespace SkillEditor

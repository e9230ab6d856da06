#pragma once
// The data asset that lists one character's state-to-clip bindings and trigger targets, read
// from ".asset" JSON of type "AnimatBindData":
//   {"type": "AnimatBindData", "fields": {
//      "aniBindVOLst": [{"stateName": "Idle", "hashName": 2081823275, "clipName": "Idle", "clipPath": "char/anims/Idle.anim"}],
//      "aniTriggerVOLst": [{"triggerHash": 125937960, "stateHash": 1080829965}]}}
// Missing lists are empty, missing fields zero or empty. Shared by every holder; immutable once read.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "scene/AnimatBindVO.h"
#include "scene/TriggerHashVO.h"

namespace Qolibs {

class AnimatBindData final : public engine::DataAsset {
public:
    static constexpr const char* TypeName = "AnimatBindData";

    AnimatBindData(std::string name, const nlohmann::json& fields);
    // Makes ".asset" loads of this type yield AnimatBindData; once, at start-up.
    static void RegisterDataType();

    std::vector<AnimatBindVO> aniBindVOLst;
    std::vector<TriggerHashVO> aniTriggerVOLst;
};

}  // namespace Qolibs

/*
 * Copies the two JSON lists into typed vectors in file order, which AnimatCtrl later replays into
 * its lookup tables.
 */
#include "scene/AnimatBindData.h"

namespace Qolibs {

AnimatBindData::AnimatBindData(std::string name, const nlohmann::json& fields)
    : DataAsset(std::move(name), TypeName, fields) {
    // The fallback covers only a missing key; a value of the wrong JSON type throws out of the
    // constructor.
    for (const auto& vo : fields.value("aniBindVOLst", nlohmann::json::array())) {
        aniBindVOLst.push_back({vo.value("stateName", std::string()), vo.value("hashName", 0),
                                vo.value("clipName", std::string()), vo.value("clipPath", std::string())});
    }
    for (const auto& vo : fields.value("aniTriggerVOLst", nlohmann::json::array())) {
        aniTriggerVOLst.push_back({vo.value("triggerHash", 0), vo.value("stateHash", 0)});
    }
}

void AnimatBindData::RegisterDataType() {
    engine::DataAsset::RegisterType(TypeName, [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<AnimatBindData>(name, fields);
    });
}

}  // namespace Qolibs

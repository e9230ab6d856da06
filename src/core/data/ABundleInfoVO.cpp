/*
 * Converts the record to and from two forms: a positional one for object files and a JSON object
 * keyed by member name. NrbfShape, ToNrbf and FromNrbf share one member order, so a change to one
 * must be made in all three.
 */
#include "core/data/ABundleInfoVO.h"

#include <utility>

namespace Qolibs {

const engine::NrbfClass& ABundleInfoVO::NrbfShape() {
    using engine::NrbfKind;
    static const engine::NrbfClass shape{"Qolibs.ABundleInfoVO",
                                         {{"mDependsABs", NrbfKind::StringList},
                                          {"mIsStartupLoad", NrbfKind::Boolean},
                                          {"mIsNative", NrbfKind::Boolean}}};
    return shape;
}

engine::NrbfRecord ABundleInfoVO::ToNrbf() const { return {mDependsABs, mIsStartupLoad, mIsNative}; }

ABundleInfoVO ABundleInfoVO::FromNrbf(engine::NrbfRecord record) {
    ABundleInfoVO vo;
    // The record was taken by value, so the list can be moved out of it instead of copied.
    vo.mDependsABs = std::get<engine::NrbfStringList>(std::move(record.at(0)));
    vo.mIsStartupLoad = std::get<bool>(record.at(1));
    vo.mIsNative = std::get<bool>(record.at(2));
    return vo;
}

void to_json(nlohmann::ordered_json& json, const ABundleInfoVO& vo) {
    // A missing list is written as JSON null and an empty one as [], which from_json tells apart
    // again.
    json = {{"mDependsABs", vo.mDependsABs ? nlohmann::ordered_json(*vo.mDependsABs) : nullptr},
            {"mIsStartupLoad", vo.mIsStartupLoad},
            {"mIsNative", vo.mIsNative}};
}

// Members are assigned one after another, so an error in a later one leaves the earlier ones
// already changed.
void from_json(const nlohmann::ordered_json& json, ABundleInfoVO& vo) {
    const auto& depends = json.at("mDependsABs");
    vo.mDependsABs = depends.is_null() ? std::nullopt
                                       : std::optional<std::vector<std::string>>(depends.get<std::vector<std::string>>());
    vo.mIsStartupLoad = json.at("mIsStartupLoad").get<bool>();
    vo.mIsNative = json.at("mIsNative").get<bool>();
}

}  // namespace Qolibs

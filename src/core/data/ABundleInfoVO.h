#pragma once
// A bundle's relation record: the bundles it needs, in opening order, and its flags. Members in
// the order (and with the names) they have in object files; a null list stays null, distinct
// from an empty one.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/NrbfShape.h"

namespace Qolibs {

class ABundleInfoVO {
public:
    std::optional<std::vector<std::string>> mDependsABs;
    bool mIsStartupLoad = false;
    bool mIsNative = false;

    // "Qolibs.ABundleInfoVO" and its members, for the object-file reader and writer.
    static const engine::NrbfClass& NrbfShape();
    engine::NrbfRecord ToNrbf() const;
    // The record must have NrbfShape's member kinds, as the reader gives them.
    static ABundleInfoVO FromNrbf(engine::NrbfRecord record);

    bool operator==(const ABundleInfoVO&) const = default;
};

// An object of the member names; from_json needs every member (nlohmann's errors propagate).
void to_json(nlohmann::ordered_json& json, const ABundleInfoVO& vo);
void from_json(const nlohmann::ordered_json& json, ABundleInfoVO& vo);

}  // namespace Qolibs

#pragma once
// The settings a spring bone is configured with, authored as a ".asset" data asset of type
// "SpringBoneSetting" ({"type": "SpringBoneSetting", "fields": {"m_Damping": 0.2, "m_Gravity": [0, -1, 0]}});
// ApplyTo puts a configured spring bone on a bone object. Shared by the bone sets that name it;
// unloading its bundle kills it like any asset. Main thread only.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/physics/SpringBone.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

class SpringBoneSetting final : public engine::DataAsset, public engine::SpringBoneSettings {
public:
    static constexpr const char* TypeName = "SpringBoneSetting";

    // A setting with the defaults, as a script makes one.
    SpringBoneSetting() : SpringBoneSetting({}, nlohmann::json::object()) {}
    // The setting an authored asset's fields describe, by their own names ("m_Damping", vectors
    // as [x, y, z], the mode as its index); a missing or mistyped field keeps its default.
    SpringBoneSetting(std::string name, const nlohmann::json& fields);
    // Makes ".asset" loads of this type yield SpringBoneSetting; once, at start-up.
    static void RegisterDataType();

    // The new component, rooted at gameObj's transform; nullptr for a destroyed object.
    engine::SpringBone* ApplyTo(engine::GameObject* gameObj) const;
};

}  // namespace Qolibs

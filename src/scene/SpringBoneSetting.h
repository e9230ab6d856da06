#pragma once
// The settings a spring bone is configured with, authored as a data asset; ApplyTo puts a
// configured spring bone on a bone object. Shared by the bone sets that name it; main thread only.
#include <nlohmann/json.hpp>

#include "engine/physics/SpringBone.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

class SpringBoneSetting : public engine::SpringBoneSettings {
public:
    // The setting an authored data asset's fields describe, by their own names ("m_Damping",
    // vectors as [x, y, z], the mode as its index); a missing or mistyped field keeps its default.
    static SpringBoneSetting FromFields(const nlohmann::json& fields);

    // The new component, rooted at gameObj's transform; nullptr for a destroyed object.
    engine::SpringBone* ApplyTo(engine::GameObject* gameObj) const;
};

}  // namespace Qolibs

#pragma once
// Fades every material of a model in or out through "_Transparency" (1 fully visible, 0 gone),
// with the screen-door keyword "_SCREENDOOR_TRANSPARENCY" on below 1. The materials are the own
// instances of the model's active mesh renderers (inactive ones are looked at but skipped), or
// of its skinned mesh renderers only when it has no mesh renderer at all; they are collected on
// the first fade after creation or Init and kept. That first fade runs at 100 units a second (it
// lands within a frame or so), later ones at 1.75 (about 0.57 s). After each frame's updates a
// running fade steps by frame time × curSpeed without clamping, so its last value may land a
// little past 1 or 0 and is written as it is. Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class FadeModelComponent final : public engine::MonoBehaviour {
public:
    static constexpr const char* kTransparency = "_Transparency";
    static constexpr const char* kKeyword = "_SCREENDOOR_TRANSPARENCY";
    static constexpr float kFirstSpeed = 100;
    static constexpr float kSpeed = 1.75f;

    float transparency = 0;
    std::vector<std::shared_ptr<engine::Material>> materials;
    // 0 idle, 1 fading in, -1 fading out.
    int curState = 0;
    float curSpeed = 0;
    bool isFirst = true;

    static const engine::FieldTable<FadeModelComponent>& Fields();

    // Asked again for the fade already running, it does nothing.
    void SetMaterialFade(bool fadeOut);
    // Forgets the materials and brings the model at once to the state it last faded towards.
    void Init();
    void Fade();

protected:
    void LateUpdate() override;

private:
    void CollectMaterials();
};

}  // namespace Qolibs

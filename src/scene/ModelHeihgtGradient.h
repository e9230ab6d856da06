#pragma once
// Switches a height-gradient and rim effect on for a set of renderers through their property
// overrides, and moves its height line. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

class ModelHeihgtGradient : public engine::MonoBehaviour {
public:
    static constexpr const char* kNoRenderer = " why  haven't  SkinnedMeshRenderer ? please check step ! ";
    static constexpr engine::Color s_initColor{1, 1, 1, 1};

    std::vector<engine::Weak<engine::Renderer>> renderlist;
    engine::MaterialPropertyBlock setLock;
    float heightVal = 2;

    void Setup();
    void SetUpAllSkRenderer();
    void AddSkRenderer(engine::SkinnedMeshRenderer* renderer) { AddOnce(renderer); }
    void AddMeshRenderer(engine::MeshRenderer* renderer) { AddOnce(renderer); }
    // Only "_Height" changes; the renderers' other overrides stay.
    void SetHeight(float height);
    void SetHeightAndRim(float height, float rim);

private:
    void AddOnce(engine::Renderer* renderer);
    // Logs and answers false for an empty list.
    bool HasRenderers() const;
    template <class Edit>
    void EditEach(Edit edit);
};

}  // namespace Qolibs

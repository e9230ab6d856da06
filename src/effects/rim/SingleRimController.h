#pragma once
// Fades the rim of one afterimage renderer: every stepSeconds (scaled game time) fadeAlpha drops
// by alphaStep, never below 0, the running rim scale is multiplied by it, and both go into the
// renderer's property block as "_Alpha" and "_RimScale" (with "_RimColor" written once); once
// fadeAlpha is 0 the callback runs and the fade ends. Added at run time, one fade per renderer;
// the fade stops with its object. Main thread only.
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

class SingleRimController final : public engine::MonoBehaviour {
public:
    engine::MaterialPropertyBlock myMatBlock;
    float fadeAlpha = 1;
    engine::Weak<engine::SkinnedMeshRenderer> skinRender;
    std::function<void()> OnCallBack;

    // Nothing without a renderer.
    void OnCallFade(engine::SkinnedMeshRenderer* renderer, float stepSeconds, float alphaStep, float rimScale,
                    const engine::Color& rimColor, std::function<void()> callback);

private:
    engine::Routine Fade(float stepSeconds, float alphaStep, float rimScale);
};

}  // namespace Qolibs

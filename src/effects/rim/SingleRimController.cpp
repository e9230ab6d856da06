/*
 * Runs one coroutine that writes a falling alpha and a shrinking rim scale into a property block
 * and then calls back.
 */
#include "effects/rim/SingleRimController.h"

#include <algorithm>

namespace Qolibs {

void SingleRimController::OnCallFade(engine::SkinnedMeshRenderer* renderer, float stepSeconds, float alphaStep,
                                     float rimScale, const engine::Color& rimColor, std::function<void()> callback) {
    if (renderer == nullptr) return;
    OnCallBack = std::move(callback);
    skinRender = renderer;
    myMatBlock = engine::MaterialPropertyBlock();
    myMatBlock.SetColor("_RimColor", rimColor);
    StartCoroutine(Fade(stepSeconds, alphaStep, rimScale));
}

engine::Routine SingleRimController::Fade(float stepSeconds, float alphaStep, float rimScale) {
    while (fadeAlpha > 0) {
        fadeAlpha = std::max(fadeAlpha - alphaStep, 0.0f);
        // The product is carried from step to step, so it falls faster than alpha: with alphaStep
        // 0.25 and rimScale 2, alpha 0.75, 0.5, 0.25, 0 gives 1.5, 0.75, 0.1875, 0.
        rimScale *= fadeAlpha;
        myMatBlock.SetFloat("_Alpha", fadeAlpha);
        myMatBlock.SetFloat("_RimScale", rimScale);
        if (skinRender) skinRender->SetPropertyBlock(myMatBlock);
        co_await engine::WaitForSeconds{stepSeconds};
    }
    // The callback may destroy this component's object: nothing of it is touched afterwards.
    if (const auto callback = OnCallBack) callback();
}

}  // namespace Qolibs

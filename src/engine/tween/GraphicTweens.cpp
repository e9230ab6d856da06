/*
 * Builds each tween from a getter and a setter that reach the component through a captured raw
 * pointer. The same pointer is passed last as the bound object, and that binding is what ends the
 * tween before the pointer dangles. The target must not be null, as the lambdas use it unchecked.
 */
#include "engine/tween/GraphicTweens.h"

namespace engine {

std::shared_ptr<Tweener<engine::Color>> GraphicTweens::ColorTo(Graphic* target, const engine::Color& end,
                                                               float duration) {
    return Tweener<engine::Color>::To([target] { return target->color(); },
                                      [target](const engine::Color& value) { target->SetColor(value); }, end, duration,
                                      target);
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(Graphic* target, float end, float duration) {
    return Tweener<float>::To([target] { return target->color().a; },
                              [target](const float& alpha) {
                                  // The colour is read anew on each write, not captured at
                                  // creation; otherwise the tween would put back an old red, green
                                  // and blue over changes made while it runs.
                                  engine::Color colour = target->color();
                                  colour.a = alpha;
                                  target->SetColor(colour);
                              },
                              end, duration, target);
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(CanvasGroup* target, float end, float duration) {
    return Tweener<float>::To([target] { return target->alpha(); },
                              [target](const float& alpha) { target->SetAlpha(alpha); }, end, duration, target);
}

std::shared_ptr<Tweener<float>> GraphicTweens::FillAmount(Image* target, float end, float duration) {
    return Tweener<float>::To([target] { return target->fillAmount(); },
                              [target](const float& amount) { target->SetFillAmount(amount); }, end, duration, target);
}

}  // namespace engine

/*
 * Scales its object down once, on waking, to suit a screen narrower than the design aspect, and
 * never scales it up.
 */
#include "effects/object/EffectForScreen.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void EffectForScreen::Awake() {
    const float designAspect = height != 0 ? static_cast<float>(width / height) : 0.0f;
    const int screenHeight = engine::Screen::height();
    if (screenHeight == 0) return;
    const float screenAspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(screenHeight);
    // The factor is below 1 here: a 1334 x 750 screen has aspect 1.779, and against a design
    // aspect of 2 the scale is multiplied by 0.889. A design aspect of 0 fails the test, so it is
    // not divided by.
    if (screenAspect < designAspect) transform().SetLocalScale(transform().localScale() * (screenAspect / designAspect));
}

const engine::FieldTable<EffectForScreen>& EffectForScreen::Fields() {
    static const auto table = engine::FieldTable<EffectForScreen>()
                                  .Value("width", &EffectForScreen::width)
                                  .Value("height", &EffectForScreen::height);
    return table;
}

}  // namespace Qolibs

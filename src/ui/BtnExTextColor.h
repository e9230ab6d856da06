#pragma once
// A text under an extended button with its normal and its grayed colour. The text is held
// weakly: a record whose text is gone does nothing. A plain value; main thread only.
#include "engine/math/Color.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Text.h"

namespace Qolibs {

class BtnExTextColor {
public:
    BtnExTextColor(engine::Text* text, const engine::Color& normal, const engine::Color& grayed)
        : Text(text), NormalColor(normal), GrayedColor(grayed) {}

    void SetGradyed() const {
        if (engine::Text* text = Text.get()) text->SetColor(GrayedColor);
    }
    void SetNormal() const {
        if (engine::Text* text = Text.get()) text->SetColor(NormalColor);
    }

    engine::Weak<engine::Text> Text;
    engine::Color NormalColor;
    engine::Color GrayedColor;
};

}  // namespace Qolibs

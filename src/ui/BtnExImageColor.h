#pragma once
// An image under an extended button with the colour it had when the record was made and its
// darkened colour. The image is held weakly: a record whose image is gone does nothing. A plain
// value; main thread only.
#include "engine/math/Color.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Image.h"

namespace Qolibs {

class BtnExImageColor {
public:
    BtnExImageColor(engine::Image* image, const engine::Color& darken)
        : mImage(image), mNormalColor(image->color()), mDarkenColor(darken) {}

    void SetDarken() const {
        if (engine::Image* image = mImage.get()) image->SetColor(mDarkenColor);
    }
    void SetNormal() const {
        if (engine::Image* image = mImage.get()) image->SetColor(mNormalColor);
    }

    engine::Weak<engine::Image> mImage;
    engine::Color mNormalColor;
    engine::Color mDarkenColor;
};

}  // namespace Qolibs

#pragma once
// A text label: what it shows and how, as plain values.
#include <string>

#include "engine/scene/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Text final : public Component {
public:
    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    int fontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size; }
    const Color& color() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }

private:
    std::string mText;
    int mFontSize = 14;
    Color mColor{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine

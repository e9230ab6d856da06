#pragma once
// Everything a text layout depends on. Sizes are in units: the layout works at scaleFactor
// pixels per unit (font size x scale factor, extents x scale factor) and answers in pixels.
// The rectangle is generationExtents wide and tall with its pivot (0..1 from the lower left) at
// the origin. Plain value.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/font/Font.h"
#include "engine/font/FontStyle.h"
#include "engine/font/HorizontalWrapMode.h"
#include "engine/font/TextAnchor.h"
#include "engine/font/VerticalWrapMode.h"

namespace engine {

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    glm::vec4 color{1};
    // A multiple of the line height from one line's top to the next.
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    glm::vec2 generationExtents{0};
    glm::vec2 pivot{0.5f};
    float scaleFactor = 1;
    // Whether the generator measures the box its vertices cover (rectExtents).
    bool updateBounds = true;
};

}  // namespace engine

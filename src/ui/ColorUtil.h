#pragma once
// Colour conversions for the scripts. Packed values hold red, green, blue and alpha bytes from
// high to low; colour texts are eight hexadecimal digits (two each for red, green, blue, alpha,
// no leading "#"). Bytes divide by 256, so 255 gives 0.99609375. The conversions and the integer
// setters leave their colour in mTmp, shared scratch state. A missing graphic, a text shorter
// than eight characters or a pair that is not hexadecimal throws std::invalid_argument.
// Main thread only.
#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace Qolibs {

class ColorUtil {
public:
    static engine::Color mTmp;

    static engine::Color GetColor(std::int64_t packed);
    static engine::Color GetColor(std::string_view text);
    static void SetColor(std::int64_t packed);
    static void SetColor(std::string_view text);
    static void SetColor(engine::Graphic* graphic, const engine::Color& color);
    static void SetColor(engine::Graphic* graphic, int r, int g, int b, int a);
    // Keeps the graphic's alpha.
    static void SetColor(engine::Graphic* graphic, int r, int g, int b);
    static void SetColor0X(engine::Graphic* graphic, std::int64_t packed);
    static void SetColorS(engine::Graphic* graphic, std::string_view text);
    static void SetColorR(engine::Graphic* graphic, int value);
    static void SetColorG(engine::Graphic* graphic, int value);
    static void SetColorB(engine::Graphic* graphic, int value);
    static void SetColorA(engine::Graphic* graphic, int value);
    // Parses "#RRGGBB", "#RRGGBBAA" or a colour name and sets the result, which is (0, 0, 0, 0)
    // when the text does not parse.
    static void SetUIColor(engine::Image* image, std::string_view text);
};

}  // namespace Qolibs

#pragma once
// Reads colours written as HTML does: "#" with six (RRGGBB, opaque) or eight (RRGGBBAA)
// hexadecimal digits of either case, or one of the engine's colour names (red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange, brown,
// maroon, green, olive, navy, teal, aqua, magenta), matched without regard to case. Bytes become
// channels divided by 255. Pure functions, any thread.
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
public:
    // On failure `color` becomes (0, 0, 0, 0) and the result is false.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine

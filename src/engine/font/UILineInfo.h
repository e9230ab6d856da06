#pragma once
// One laid-out line, in pixels: the index of its first UTF-16 unit, its height (ascender to
// descender of its tallest face), its top y, and the extra space line spacing adds below it.
namespace engine {

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0;
    float leading = 0;
};

}  // namespace engine

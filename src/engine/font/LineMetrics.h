#pragma once
// A face's vertical metrics at one pixel size, in whole pixels, y up from the baseline: the
// ascender above it, the descender below it (negative), and the line height they span.
namespace engine {

struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent - descent; }
};

}  // namespace engine

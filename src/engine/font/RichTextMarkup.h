#pragma once
// The toolkit's rich-text tags read out of UTF-16 text: how each unit is drawn (style, size,
// colour) and which units are markup, as runs of units drawn alike. Tags: <b> <i> <size=N> <color=#rrggbb[aa] or a colour name>
// <material=...> with their closing forms, and the self-closing <quad .../> with the attributes
// material, size, x, y, width and height. A closing tag must close the innermost open one and an
// open tag must be closed; a tag that is neither matched nor well formed is ordinary text.
// Plain value.
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/font/FontStyle.h"

namespace engine {

class RichTextMarkup {
public:
    struct Format {
        FontStyle style = FontStyle::Normal;
        int size = 14;
        glm::vec4 color{1};
    };
    // A quad tag's box: size tall and size x width wide, standing on the baseline; its texture
    // rectangle (x, y, width, height) in UV.
    struct Quad {
        float size = 0;
        float width = 1;
        glm::vec4 uvRect{0, 0, 1, 1};
    };
    // Units [start, end) drawn alike: literal text in one format, or one tag's markup (in the
    // format that holds after the tag). A quad tag draws its box on its run's first unit.
    struct Run {
        std::size_t start = 0;
        std::size_t end = 0;
        Format format;
        bool markup = false;
        int quad = -1;  // a quad tag's index in quads()
    };

    RichTextMarkup() = default;
    // Without rich text every unit is literal and drawn with the base format.
    RichTextMarkup(std::u16string_view text, const Format& base, bool richText);
    // Reads another text in place of the last, in the storage the last one used.
    void Read(std::u16string_view text, const Format& base, bool richText);

    // In text order, none empty, together covering every unit of the text.
    const std::vector<Run>& runs() const { return mRuns; }
    const std::vector<Quad>& quads() const { return mQuads; }

private:
    std::vector<Run> mRuns;
    std::vector<Quad> mQuads;
};

}  // namespace engine

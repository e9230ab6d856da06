#pragma once
// Shortening a label to its rectangle: the value is laid out as the label itself would lay it out,
// and what does not show gives way to "...". Main thread only; not reachable from the scripts.
#include <string>

namespace engine {
class Text;
}

namespace Qolibs {

class TextExtension {
public:
    // The label shows `value` when all of it is visible in its rectangle; otherwise the visible
    // UTF-16 units but one, then "..." ("..." alone when none is visible). A cut never separates
    // the two halves of a surrogate pair.
    static void SetTextWithElipsis(engine::Text& text, const std::string& value);
};

}  // namespace Qolibs

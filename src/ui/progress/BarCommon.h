#pragma once
// What every progress bar shares: the value rules, the layout of the fill along the left edge,
// the fill as an x scale of one rectangle (tweened with the default ease), and the texts.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Qolibs::bar {

// 0 no text; 1 word + current; 2 word + current "/" total; 3 word + percentage "%";
// 4 word + requested value "/" total (the plain bar only).
enum TextType : int { kNoText = 0, kCurrent = 1, kCurrentOfTotal = 2, kPercent = 3, kRequestedOfTotal = 4 };

struct Layout {
    float width = 0;
    float height = 0;
    float offsetX = 0;
    float offsetY = 0;
};

// A negative current becomes 0 and a total below 2 becomes 1.
void Adjust(int& current, int& total);

// Attaches the rectangle to the middle of its parent's left edge, pivot there, scale 1.
void AttachLeft(engine::RectTransform* rect);
// The usable size inside the background (or the fill's own size without one).
Layout Measure(engine::RectTransform* fill, engine::RectTransform* background);

// The fill's x scale for v of t.
float FillOf(int value, int total);
// Inline, as an animating bar calls them every frame.
inline void SetFill(engine::RectTransform* rect, float scale) {
    if (rect == nullptr) return;
    engine::Vector3 local = rect->localScale();
    local.x = scale;
    rect->SetLocalScale(local);
}
inline float FillScale(const engine::RectTransform* rect) { return rect != nullptr ? rect->localScale().x : 0.0f; }
// The fill's x scale to `scale` over `seconds`, bound to the rectangle.
std::shared_ptr<engine::Tween> TweenFill(engine::RectTransform* rect, float scale, float seconds);

// The per mille of current in total, computed in 64 bits, as "33.3", "50" or "8.4"; "0" when
// total is not positive.
std::string Percent(int current, int total);
// Writes a bar's text for its type; nothing without a text component. An animating bar asks
// every frame while its shown value changes far less often, so the writer skips the formatting
// when the values are those it wrote last and the text still holds what it wrote (its version is
// the one the write left).
class TextWriter {
public:
    // The check is inline, the formatting is not: a frame of an animating bar mostly only checks.
    void Write(engine::Text* text, int type, const std::string& word, int current, int total, int requested) {
        if (text == nullptr) return;
        // Field by field, so that the values are gathered into a record only to be written.
        if (type == mValues.type && current == mValues.current && total == mValues.total &&
            requested == mValues.requested && word == mWord && text->textVersion() == mVersion)
            return;
        Rewrite(*text, Values{type, current, total, requested}, word);
    }

private:
    struct Values {
        int type = kNoText;
        int current = 0;
        int total = 0;
        int requested = 0;
    };
    // Formats the text for `values` and sets it; nothing for a type without text.
    void Rewrite(engine::Text& text, const Values& values, const std::string& word);

    // Of no type at first, so that the first write formats.
    Values mValues;
    // The text's version after the last write; 0, which no text has, before it.
    std::uint64_t mVersion = 0;
    std::string mWord;
};

// Completes a running tween (its completion runs, which may start another), then kills whatever
// tween the slot holds afterwards, so that no leg is left running unowned.
void Finish(std::shared_ptr<engine::Tween>& slot);
// Kills the tween in the slot without completing it.
void Stop(std::shared_ptr<engine::Tween>& slot);

}  // namespace Qolibs::bar

/*
 * Lays the value out with a separate generator under the label's own settings, then compares the
 * visible count with the length in UTF-16 units to decide whether to cut.
 */
#include "ui/TextExtension.h"

#include <cstddef>
#include <string_view>

#include "core/text/Utf8.h"
#include "engine/font/TextGenerator.h"
#include "engine/font/Utf16.h"
#include "engine/font/Utf8.h"
#include "engine/ui/Text.h"

namespace Qolibs {

void TextExtension::SetTextWithElipsis(engine::Text& text, const std::string& value) {
    const std::u16string units = engine::Utf16FromUtf8(value);
    const engine::Rect area = text.GetPixelAdjustedRect();
    engine::TextGenerator generator;
    generator.Populate(units, text.GetGenerationSettings({area.width, area.height}));
    const int visible = generator.characterCountVisible();
    if (visible >= static_cast<int>(units.size())) {
        text.SetText(value);
        return;
    }
    // One visible unit is given up to make room for the dots: with 6 of 10 units visible, 5 are
    // kept.
    std::size_t keep = visible > 0 ? static_cast<std::size_t>(visible - 1) : 0;
    // If the last kept unit opens a surrogate pair, its second half has been cut off, so the first
    // half goes too.
    if (keep > 0 && engine::IsHighSurrogate(units[keep - 1])) --keep;
    text.SetText(FromUtf16(std::u16string_view(units).substr(0, keep)) + "...");
}

}  // namespace Qolibs

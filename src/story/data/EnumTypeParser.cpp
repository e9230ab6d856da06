/*
 * Turns a presentation kind into an event kind through a table lookup.
 */
#include "story/data/EnumTypeParser.h"

#include <array>

namespace EStory {

PlotEventType EnumTypeParser::GetPlotEventType(BGInfo info) {
    using P = PlotEventType;
    // By presentation kind 1 to 15.
    static constexpr std::array<P, 15> kinds = {P::animation, P::dialog, P::customEvent, P::animationTexture2D,
                                                P::customEvent, P::animation, P::animation, P::dialog,
                                                P::dialog, P::customEvent, P::animationTexture2D, P::animationModel2D,
                                                P::audio, P::audio, P::audio};
    const auto index = static_cast<std::int32_t>(info);
    // Kind 1 sits at index 0, so 4 reads kinds[3], animationTexture2D; the range test comes first,
    // and 0, negatives and 16 upwards give none.
    return index >= 1 && index <= 15 ? kinds[index - 1] : P::none;
}

}  // namespace EStory

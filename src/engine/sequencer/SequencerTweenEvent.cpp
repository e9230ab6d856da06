/*
 * Blends by elapsed fraction: from 10 to 20 over length 4, time 1 gives 12.5.
 */
#include "engine/sequencer/SequencerTweenEvent.h"

#include <algorithm>

namespace engine {

float SequencerTweenEvent::ValueAt(float timeIntoEvent) const {
    if (length <= 0) return to;
    const float t = std::clamp(timeIntoEvent / length, 0.0f, 1.0f);
    return from + (to - from) * t;
}

}  // namespace engine

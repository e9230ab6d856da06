/*
 * Decides whether a background effect record asks for anything at all.
 */
#include "story/data/ShowEffectParams.h"

namespace EStory {

bool BackgroundShowEffectParams::HasNotUse() const {
    // A new field needs a test here, or a record setting only that field counts as unused.
    return Items(backgroundStartEffects).empty() && Items(backgroundStopEffects).empty() && brightness == 0 &&
           disappearType == DisappearType::None && appearType == DisappearType::None && splashCount == 0 &&
           splashTime == 0 && shakeTopDownDistance == 0 && shakeLeftRightDistance == 0 && shakeTime == 0 &&
           wordOffsetX == 0 && wordOffsetY == 0 && backgroundMusicVolume == 0;
}

}  // namespace EStory

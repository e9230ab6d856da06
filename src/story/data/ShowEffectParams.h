#pragma once
// The presentation parameters a paragraph and a character carry for the scripts: all zero at
// construction, and HasNotUse when they say nothing. Field order is the file's. Plain values.
#include <string>

#include "story/data/StoryEnums.h"
#include "story/data/StoryValues.h"

namespace EStory {

struct BackgroundShowEffectParams {
    double brightness = 0;
    DisappearType disappearType = DisappearType::None;
    DisappearType appearType = DisappearType::None;
    std::int32_t splashCount = 0;
    double splashTime = 0;
    double shakeTopDownDistance = 0;
    double shakeLeftRightDistance = 0;
    double shakeTime = 0;
    double wordOffsetX = 0;
    double wordOffsetY = 0;
    double backgroundMusicVolume = 0;
    List<std::string> backgroundStartEffects;
    List<std::string> backgroundStopEffects;

    // Every list absent or empty and every other field at zero.
    bool HasNotUse() const;
};

struct CharactorShowEffectParams {
    DisappearType disappearType = DisappearType::None;
    double fadeTime = 0;
    double shakeTopDownDistance = 0;
    double shakeLeftRightDistance = 0;
    double shakeTime = 0;
    double shakeSpeed = 0;

    bool HasNotUse() const { return shakeTime == 0; }
};

}  // namespace EStory

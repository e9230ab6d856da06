#pragma once
// The presentation parameters a paragraph and a character carry for the scripts: all zero at
// construction, and HasNotUse when they say nothing. Field order is the file's. Plain values.
#include <string>
#include <tuple>
#include <utility>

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

    // Every field above by name, in declaration order, for the Lua table text.
    static constexpr auto PublicFields() {
        using P = BackgroundShowEffectParams;
        return std::tuple{std::pair{"brightness", &P::brightness}, std::pair{"disappearType", &P::disappearType},
                          std::pair{"appearType", &P::appearType}, std::pair{"splashCount", &P::splashCount},
                          std::pair{"splashTime", &P::splashTime}, std::pair{"shakeTopDownDistance", &P::shakeTopDownDistance},
                          std::pair{"shakeLeftRightDistance", &P::shakeLeftRightDistance}, std::pair{"shakeTime", &P::shakeTime},
                          std::pair{"wordOffsetX", &P::wordOffsetX}, std::pair{"wordOffsetY", &P::wordOffsetY},
                          std::pair{"backgroundMusicVolume", &P::backgroundMusicVolume},
                          std::pair{"backgroundStartEffects", &P::backgroundStartEffects},
                          std::pair{"backgroundStopEffects", &P::backgroundStopEffects}};
    }
};

struct CharactorShowEffectParams {
    DisappearType disappearType = DisappearType::None;
    double fadeTime = 0;
    double shakeTopDownDistance = 0;
    double shakeLeftRightDistance = 0;
    double shakeTime = 0;
    double shakeSpeed = 0;

    bool HasNotUse() const { return shakeTime == 0; }

    // Every field above by name, in declaration order, for the Lua table text.
    static constexpr auto PublicFields() {
        using P = CharactorShowEffectParams;
        return std::tuple{std::pair{"disappearType", &P::disappearType}, std::pair{"fadeTime", &P::fadeTime},
                          std::pair{"shakeTopDownDistance", &P::shakeTopDownDistance},
                          std::pair{"shakeLeftRightDistance", &P::shakeLeftRightDistance}, std::pair{"shakeTime", &P::shakeTime},
                          std::pair{"shakeSpeed", &P::shakeSpeed}};
    }
};

}  // namespace EStory

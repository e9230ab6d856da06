/*
 * Translates between event type names and story kinds by scanning one small table in both
 * directions. Names are compared whole and must match what the sequencer events return from
 * FullTypeName: "EStory.FCusAudioEvent" gives audio, while "FCusAudioEvent" gives none.
 */
#include "story/sequencer/EStoryGlobal.h"

namespace EStory {

const std::vector<std::pair<std::string, PlotEventType>>& EStoryGlobal::EventStrAndTypeDic() {
    static const std::vector<std::pair<std::string, PlotEventType>> table = {
        {"EStory.FCusDialogEvent", PlotEventType::dialog},
        {"EStory.FCusAnimationEvent", PlotEventType::animation},
        {"EStory.FCusAnimationTexture2DEvent", PlotEventType::animationTexture2D},
        {"EStory.FCusAnimation2DEvent", PlotEventType::animationModel2D},
        {"EStory.FCusAudioEvent", PlotEventType::audio},
        {"EStory.FCusCustomEvent", PlotEventType::customEvent},
    };
    return table;
}

PlotEventType EStoryGlobal::GetEventTypeForEventName(const std::string& eName) {
    for (const auto& [name, type] : EventStrAndTypeDic()) {
        if (name == eName) return type;
    }
    return PlotEventType::none;
}

// The table has no entry for none, so that kind gives an empty name.
std::string EStoryGlobal::GetEventNameForEventType(PlotEventType eType) {
    for (const auto& [name, type] : EventStrAndTypeDic()) {
        if (type == eType) return name;
    }
    return std::string();
}

}  // namespace EStory

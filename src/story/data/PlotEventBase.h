#pragma once
// One timed event of a paragraph timeline: its kind, its start and end tick, its switch and the
// payload of every kind. Held by shared pointer: a paragraph copy shares its event records.
// Plain data; main thread only, like every story record.
#include <cstdint>
#include <memory>
#include <string>

#include "story/data/PlotPayloads.h"
#include "story/data/StoryEnums.h"

namespace EStory {

class PlotEventBase {
public:
    PlotEventType Type = PlotEventType::none;
    std::int32_t StartTime = 0;
    std::int32_t EndTime = 10;
    bool Switch = true;
    AnimationModel3DEvent AnimationData{std::string(), std::string()};
    AudioEvent AudioData{std::string(), std::string()};
    DialogEvent DialogData{std::string()};
    CustomEvent CustomEventData{std::string(), std::vector<ParameterGroup>()};

    std::shared_ptr<PlotEventBase> Copy() const;
    // `next` continues this event without a gap: same kind, starting on this one's end tick,
    // same switch, and for animations the same character.
    bool WithSeamlessEvent(const PlotEventBase* next) const;
    // The event as a Lua table for the scripts' configuration; empty for a kind it has none for.
    // Throws LuaTextError for a target or clip that is no bare value.
    std::string GetLuaStr() const;
};

using PlotEventPtr = std::shared_ptr<PlotEventBase>;

}  // namespace EStory

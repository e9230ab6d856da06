#pragma once
// Maps the full type names of the story's sequencer events to the story event kinds they carry,
// and back. The table is built once (thread-safe) and never changes.
#include <string>
#include <utility>
#include <vector>

#include "story/data/StoryEnums.h"

namespace EStory {

class EStoryGlobal {
public:
    // In the order a reverse look-up searches it.
    static const std::vector<std::pair<std::string, PlotEventType>>& EventStrAndTypeDic();

    // The kind of that full type name; none for a name the table lacks (a bare name included).
    static PlotEventType GetEventTypeForEventName(const std::string& eName);
    // The first name of that kind; "" when none has it.
    static std::string GetEventNameForEventType(PlotEventType eType);
};

}  // namespace EStory

#pragma once
// The event kind the authoring tools give the events they generate for a paragraph of a given
// presentation kind. Stateless.
#include "story/data/EStoryDialogModel.h"

namespace EStory {

class EnumTypeParser {
public:
    static PlotEventType GetPlotEventType(BGInfo info);
};

}  // namespace EStory

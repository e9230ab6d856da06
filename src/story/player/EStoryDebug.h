#pragma once
// The trace sink of the event players' diagnostic lines: it takes their text and shows it
// nowhere, so that a paragraph with skipped or unnamed clips plays without noise. Stateless.
#include <string_view>

namespace EStory {

class EStoryDebug {
public:
    static void DebugLogError(std::string_view) {}
};

}  // namespace EStory

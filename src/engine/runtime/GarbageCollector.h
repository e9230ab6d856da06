#pragma once
// The player's memory collector: a mode with a change event, the allocated heap size and a
// forced collection (which hands free memory back to the system).
#include <cstdint>

#include "engine/runtime/Event.h"

namespace engine {

class GarbageCollector {
public:
    enum class Mode { Disabled = 0, Enabled = 1, Manual = 2 };

    static Mode GCMode();
    static void SetGCMode(Mode mode);
    static Event<Mode>& GCModeChanged();

    // Bytes in use on the heap, measured without collecting first.
    static std::int64_t GetTotalMemory();
    static void Collect();
};

const char* ModeName(GarbageCollector::Mode mode);

}  // namespace engine

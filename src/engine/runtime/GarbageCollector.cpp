/*
 * The collector mode lives in one atomic and its change event is raised on the thread that set it,
 * while the memory figure and the collection go straight to glibc's malloc.
 */
#include "engine/runtime/GarbageCollector.h"

#include <malloc.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<GarbageCollector::Mode> gMode{GarbageCollector::Mode::Enabled};
}

GarbageCollector::Mode GarbageCollector::GCMode() { return gMode; }

void GarbageCollector::SetGCMode(Mode mode) {
    // The exchange yields the old mode in the same atomic step, so when two threads set the same
    // new mode at once, one of them raises the event. Setting Enabled while Enabled raises
    // nothing.
    if (gMode.exchange(mode) != mode) GCModeChanged().Invoke(mode);
}

Event<GarbageCollector::Mode>& GarbageCollector::GCModeChanged() {
    static Event<Mode> event;
    return event;
}

std::int64_t GarbageCollector::GetTotalMemory() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

void GarbageCollector::Collect() { malloc_trim(0); }

const char* ModeName(GarbageCollector::Mode mode) {
    switch (mode) {
        case GarbageCollector::Mode::Disabled: return "Disabled";
        case GarbageCollector::Mode::Enabled: return "Enabled";
        case GarbageCollector::Mode::Manual: return "Manual";
    }
    return "Enabled";
}

}  // namespace engine

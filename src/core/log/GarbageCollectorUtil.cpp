/*
 * Passes the scripts' requests to the engine's collector and writes its mode to the engine log.
 */
#include "core/log/GarbageCollectorUtil.h"

#include <string>

#include "engine/runtime/Debug.h"
#include "engine/runtime/GarbageCollector.h"

namespace Qolibs {

using engine::GarbageCollector;

void GarbageCollectorUtil::ListenForGCModeChange() {
    // Nothing here removes the handler or checks for an earlier one, so subscribe once.
    GarbageCollector::GCModeChanged().Subscribe([](GarbageCollector::Mode mode) {
        engine::Debug::Log(std::string("GCModeChanged: ") + engine::ModeName(mode));
    });
}

void GarbageCollectorUtil::LogMode() {
    engine::Debug::Log(std::string("GCMode: ") + engine::ModeName(GarbageCollector::GCMode()));
}

void GarbageCollectorUtil::EnableGC() { GarbageCollector::SetGCMode(GarbageCollector::Mode::Enabled); }
void GarbageCollectorUtil::DisableGC() { GarbageCollector::SetGCMode(GarbageCollector::Mode::Disabled); }

std::int32_t GarbageCollectorUtil::GetTotalMemoryMB() {
    // Whole mebibytes, rounded down: 5.5 MiB gives 5. Dividing before the cast lets totals above 2
    // GiB fit in 32 bits.
    return static_cast<std::int32_t>(GarbageCollector::GetTotalMemory() / 1048576);
}

void GarbageCollectorUtil::ForceCollect() { GarbageCollector::Collect(); }

}  // namespace Qolibs

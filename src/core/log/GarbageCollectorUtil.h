#pragma once
#include <cstdint>

namespace Qolibs {

// The scripts' handle on the memory collector.
class GarbageCollectorUtil {
public:
    static void ListenForGCModeChange();
    static void LogMode();
    static void EnableGC();
    static void DisableGC();
    static std::int32_t GetTotalMemoryMB();
    static void ForceCollect();
};

}  // namespace Qolibs

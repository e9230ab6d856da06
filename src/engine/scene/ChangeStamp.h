#pragma once
// A count of one kind of scene change, one count per Tag. A view that mirrors the scene keeps the
// count it last brought itself in line at and skips its walk over the scene while the count
// stands. The count only grows. Main thread only, like the scene.
#include <cstdint>

namespace engine {

template <class Tag>
class ChangeStamp {
public:
    static uint64_t Current() { return sCount; }
    static void Bump() { ++sCount; }

private:
    static inline uint64_t sCount = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>

namespace Qolibs {

// Serial numbers that tag asynchronous requests, counting from 1 (main thread).
class SnMgr {
public:
    static SnMgr* Instance();
    std::uint32_t GetSn();
    // Callers hand a serial number back when its request ends; nothing is recycled.
    void DisposeSn(std::uint32_t sn);

private:
    std::uint32_t mSnGenerator = 1;
};

}  // namespace Qolibs

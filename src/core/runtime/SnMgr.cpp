/*
 * Hands out serial numbers from one shared counter, without any locking.
 */
#include "core/runtime/SnMgr.h"

namespace Qolibs {

SnMgr* SnMgr::Instance() {
    static SnMgr instance;
    return &instance;
}

std::uint32_t SnMgr::GetSn() { return mSnGenerator++; }

void SnMgr::DisposeSn(std::uint32_t) {}

}  // namespace Qolibs

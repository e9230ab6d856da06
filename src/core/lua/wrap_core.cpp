#include "core/lua/wrap_core.h"

#include <mutex>

namespace Qolibs {

void RegisterCoreLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterLoggingLua();
        RegisterPathLua();
        RegisterTickLua();
        RegisterServicesLua();
        RegisterGameLua();
    });
}

}  // namespace Qolibs

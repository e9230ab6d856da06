#include "core/LaunchSeams.h"

namespace Qolibs {

LaunchSeams& LaunchSeams::Instance() {
    static LaunchSeams seams;
    return seams;
}

}  // namespace Qolibs

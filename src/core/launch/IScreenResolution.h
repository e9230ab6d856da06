#pragma once
// The scenes' rendering resolution, provided by the scene library. Main thread.
#include "core/launch/LaunchProvider.h"

namespace Qolibs {

class IScreenResolution : public LaunchProvider<IScreenResolution> {
public:
    static constexpr std::string_view kProvider = "screen resolution";

    virtual ~IScreenResolution() = default;
    // The resolution `ySize` pixels high at the screen's aspect ratio, full-screen windowed.
    virtual void SetResolutionLv01(int ySize) = 0;
};

}  // namespace Qolibs

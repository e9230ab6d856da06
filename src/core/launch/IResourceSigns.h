#pragma once
#include "core/launch/LaunchProvider.h"

namespace Qolibs {

// The update signs that the resource layer keeps in the preference store, as clearing the
// persistent resource folders needs them. The resource layer installs its implementation at
// start-up; until then there are no signs to clear.
class IResourceSigns : public LaunchProvider<IResourceSigns> {
public:
    static constexpr std::string_view kProvider = "resource signs";

    virtual ~IResourceSigns() = default;
    // The start-up match sign, then the clean sign of "GameRes".
    virtual void DeleteGameResSigns() = 0;
    // The zip flow's core-download sign (back to 0 when it is 1), then the clean sign of "ZipGameRes".
    virtual void DeleteZipGameResSigns() = 0;
};

}  // namespace Qolibs

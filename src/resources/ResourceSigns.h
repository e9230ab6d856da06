#pragma once
#include "core/launch/IResourceSigns.h"

namespace Qolibs {

// The resource layer's update signs, as ApplicationUtil.CleanGameRes clears them.
class ResourceSigns : public IResourceSigns {
public:
    void DeleteGameResSigns() override;
    void DeleteZipGameResSigns() override;

    // Installs the one instance behind IResourceSigns.
    static void InstallForCore();
};

}  // namespace Qolibs

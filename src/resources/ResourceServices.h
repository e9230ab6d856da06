#pragma once
#include "core/launch/IUpdateChecks.h"

namespace Qolibs {

// The resource layer's services for the launch: the update checks of the loose-file update
// manager, the update signs, and the quit steps that stop this layer's threads.
class ResourceServices : public IUpdateChecks {
public:
    void CheckAppUpdateSign() override;
    void CheckCleanResSign() override;
    void CheckStartUpMatchSign(std::function<void()> finish) override;
    void SetRunUpdate(bool isRunUpdate) override;

    // Installs the one instance behind IUpdateChecks and the signs behind IResourceSigns, and
    // registers the quit steps.
    static void InstallForCore();
};

}  // namespace Qolibs

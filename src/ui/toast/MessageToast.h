#pragma once
// The launch's toast: the short message of the core runtime (the debug panel's "copied") shown as
// a single toast through MessageUtil.Show, the flag choosing its hero form. Main thread.
#include <string>

#include "core/launch/IToast.h"

namespace Qolibs {

class MessageToast final : public IToast {
public:
    void ShowToast(const std::string& text, bool flag) override;

    // Installs the one instance behind IToast.
    static void InstallForCore();
};

}  // namespace Qolibs

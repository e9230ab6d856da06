#pragma once
// The short on-screen message of the user-interface library's message service, which installs it
// at start-up; without it, its callers skip it after the one report of its absence. Main thread.
#include <string>

#include "core/launch/LaunchProvider.h"

namespace Qolibs {

class IToast : public LaunchProvider<IToast> {
public:
    static constexpr std::string_view kProvider = "toast";

    virtual ~IToast() = default;
    // The flag is passed to the message service as the caller gives it.
    virtual void ShowToast(const std::string& text, bool flag) = 0;
};

}  // namespace Qolibs

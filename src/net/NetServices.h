#pragma once

namespace Qolibs {

// Fills the launch sequence's seams with this library's services: the platform facade and its
// message object, the platform's tick, the scripts' SDK table, clipboard and device answers,
// the start-up step reports and the log upload; and applies the HTTPS and Java VM settings.
class NetServices {
public:
    static void InstallForCore();
};

}  // namespace Qolibs

#pragma once
// Device facts the player reports. A desktop has no battery to report: its state is unknown and
// its level -1, as players report when they cannot tell.
#include <string>

namespace engine {

enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

const char* BatteryStatusName(BatteryStatus status);

class SystemInfo {
public:
    // The machine's product name where the system gives one, else its architecture.
    static std::string deviceModel();
    static BatteryStatus batteryStatus();
    static float batteryLevel();
};

}  // namespace engine

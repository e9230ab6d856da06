#pragma once
// Device facts the player reports. A desktop has no battery to report: its state is unknown and
// its level -1, as players report when they cannot tell. Render-target formats are all supported
// unless a test marks one unsupported. Main thread for the format table.
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

const char* BatteryStatusName(BatteryStatus status);

class SystemInfo {
public:
    // The machine's product name where the system gives one, else its architecture.
    static std::string deviceModel();
    // The processor's model name where the system gives one, else its architecture.
    static std::string processorType();
    // The operating system's name, release and version, e.g. "Linux 6.1.0-18-amd64 #1 SMP ...".
    static std::string operatingSystem();
    static BatteryStatus batteryStatus();
    static float batteryLevel();

    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    // Marks a format supported or not (tests stand in for a device lacking one).
    static void SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported);
    // Every format supported again.
    static void ResetRenderTextureFormats();
};

}  // namespace engine

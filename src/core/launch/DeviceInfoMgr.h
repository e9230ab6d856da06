#pragma once
#include <cstdint>
#include <string>

namespace Qolibs {

// Device queries for the scripts and the platform layer.
class DeviceInfoMgr {
public:
    // Flags of the Windows connection-state query.
    static constexpr int INTERNET_CONNECTION_MODEM = 1;
    static constexpr int INTERNET_CONNECTION_LAN = 2;
    static constexpr int INTERNET_CONNECTION_PROXY = 4;
    static constexpr int INTERNET_CONNECTION_OFFLINE = 32;
    static constexpr int INTERNET_CONNECTION_CONFIGURED = 64;

    // Asks the Windows connection-state library, which a Linux player does not have: fails with
    // the missing-library error, as on any platform without it.
    static bool NetConnectionStatus();
    static std::string GetBatteryStatus();
    static float GetBatteryLevel();
    // The local time in the short time form, "HH:mm".
    static std::string GetDateTime();
    static std::int32_t GetIsWifi();
    // The last address of the family ("ip4" or "ip6") over all interfaces; "" when none.
    static std::string GetIP(const std::string& family);
    // The hardware address of the first interface that has one.
    static std::string GetMac(const std::string& family);
    static std::string GetDeviceModel();
    // The display notch's height in interface units.
    static std::int32_t GetNotchHeigt();
    // The screen's real width in pixels, as the platform reports it; 0 without a report.
    static std::int32_t GetRealWidthPixels();

private:
    static bool mIsOther;
};

}  // namespace Qolibs

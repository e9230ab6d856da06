/*
 * Answers device questions from the engine's runtime classes, and from the installed platform
 * services for display figures that arrive as JSON text. The notch query builds on the real-width
 * query to turn device pixels into interface units. One flag is kept between calls: the notch
 * query sets it and later notch queries read it.
 */
#include "core/launch/DeviceInfoMgr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>

#include "core/launch/ApplicationUtil.h"
#include "core/log/Debuger.h"
#include "core/launch/IPlatformServices.h"
#include "core/text/StringUtil.h"
#include "engine/net/NetworkInterfaces.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs {

bool DeviceInfoMgr::NetConnectionStatus() {
    throw std::runtime_error("Unable to load DLL 'winInet.dll': the library is not available on this platform");
}

std::string DeviceInfoMgr::GetBatteryStatus() { return engine::BatteryStatusName(engine::SystemInfo::batteryStatus()); }

float DeviceInfoMgr::GetBatteryLevel() { return engine::SystemInfo::batteryLevel(); }

std::string DeviceInfoMgr::GetDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // Five characters and the terminator fit; hour 9, minute 5 gives "09:05".
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::int32_t DeviceInfoMgr::GetIsWifi() {
    return engine::NetworkInterfaces::Reachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork ? 1 : 0;
}

std::string DeviceInfoMgr::GetIP(const std::string& family) {
    const bool ipv6 = family == "ip6";
    if (!ipv6 && family != "ip4") return "";
    if (ipv6 && !engine::NetworkInterfaces::SupportsIPv6()) return "";
    std::string last;
    for (const auto& entry : engine::NetworkInterfaces::List()) {
        for (const auto& address : entry.addresses) {
            if (address.ipv6 == ipv6) last = address.text;
        }
    }
    return last;
}

std::string DeviceInfoMgr::GetMac(const std::string&) {
    for (const auto& entry : engine::NetworkInterfaces::List()) {
        // An all-zero address (the loopback interface's) counts as none: otherwise every machine
        // would report the same id.
        const std::string& mac = entry.hardwareAddress;
        // all_of is also true for an empty string, so an interface with no address text counts as
        // none too.
        const bool none = std::all_of(mac.begin(), mac.end(), [](char c) { return c == '0'; });
        // "en0" settles the answer even without an address: interfaces listed after it are not
        // looked at, while an earlier one with an address has already won.
        if (entry.name == "en0") return none ? "" : mac;
        if (!none) return mac;
    }
    return "";
}

std::string DeviceInfoMgr::GetDeviceModel() { return engine::SystemInfo::deviceModel(); }

// Stays true once set, so a later call that gets no notch text still applies the tall-screen rule.
bool DeviceInfoMgr::mIsOther = false;

namespace {
// The platform's answer, "" without platform services.
std::string PlatformText(std::string (IPlatformServices::*query)()) {
    IPlatformServices* platform = IPlatformServices::Installed();
    return platform != nullptr ? (platform->*query)() : std::string();
}
}  // namespace

std::int32_t DeviceInfoMgr::GetRealWidthPixels() {
    const std::string metrics = PlatformText(&IPlatformServices::AndroidRealMetrics);
    if (metrics.empty()) return 0;
    const auto values = StringUtil::PraseJson(metrics);
    const std::string* width = values.Find("widthPixels");
    if (width == nullptr) throw std::invalid_argument("the display metrics have no widthPixels");
    // stoi throws on text that does not start with a number, so a malformed width surfaces as an
    // exception, not as 0.
    return std::stoi(*width);
}

std::int32_t DeviceInfoMgr::GetNotchHeigt() {
    std::int32_t height = 0;
    const std::string notch = PlatformText(&IPlatformServices::AndroidNotchInfo);
    if (!notch.empty()) {
        const auto values = StringUtil::PraseJson(notch);
        const std::string* hasNotch = values.Find("hasNotch");
        const std::string* notchHeight = values.Find("notchHeight");
        // Thrown before mIsOther is touched; hasNotch, by contrast, may be absent.
        if (notchHeight == nullptr) throw std::invalid_argument("the notch information has no notchHeight");
        height = std::stoi(*notchHeight);
        if (const std::int32_t realWidth = GetRealWidthPixels(); realWidth > 0) {
            const double uiWidth = ApplicationUtil::GetUIRootRectTransform()->rect().width;
            // Scales pixels to interface units and drops the fraction: UI width 1000, real width
            // 2000 and notch 75 give 0.5 * 75 = 37.5, stored as 37. Without a real width the pixel
            // value stays.
            height = static_cast<std::int32_t>(uiWidth / realWidth * height);
        }
        if (hasNotch != nullptr && *hasNotch == "2") mIsOther = true;
    }
    // The casts keep the fraction: 2100 by 1000 gives 2.1 and passes, where integer division would
    // give 2 and fail. The fixed value replaces the height computed above.
    if (mIsOther && static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > 2.0f) {
        height = 70;
    }
    Debuger::Log("设备刘海高度： " + std::to_string(height));
    return height;
}

}  // namespace Qolibs

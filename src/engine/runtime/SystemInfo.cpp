/*
 * Device, processor and system names are read afresh from Linux's files and uname on each call,
 * while the battery answers are fixed. Render texture support is a set of the formats switched
 * off, shared by its three methods and confined to the main thread.
 */
#include "engine/runtime/SystemInfo.h"

#include <sys/utsname.h>

#include <cassert>
#include <fstream>
#include <set>

#include "engine/runtime/MainThread.h"

namespace engine {

const char* BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Unknown: return "Unknown";
        case BatteryStatus::Charging: return "Charging";
        case BatteryStatus::Discharging: return "Discharging";
        case BatteryStatus::NotCharging: return "NotCharging";
        case BatteryStatus::Full: return "Full";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string SystemInfo::deviceModel() {
    std::string model;
    // If the file cannot be opened the model stays empty, and the machine's hardware name is used
    // instead.
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), model);
    while (!model.empty() && (model.back() == ' ' || model.back() == '\n')) model.pop_back();
    if (!model.empty()) return model;
    utsname name{};
    return uname(&name) == 0 ? name.machine : "";
}

std::string SystemInfo::processorType() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (!line.starts_with("model name")) continue;
        const auto colon = line.find(':');
        // In "model name\t: ABC" the colon is at 11, so the text starts at 13, past the colon and
        // its space. The bound keeps substr from throwing on a line that ends at the colon.
        if (colon != std::string::npos && colon + 2 <= line.size()) return line.substr(colon + 2);
    }
    utsname name{};
    return uname(&name) == 0 ? name.machine : "";
}

std::string SystemInfo::operatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release + " " + name.version;
}

BatteryStatus SystemInfo::batteryStatus() { return BatteryStatus::Unknown; }

float SystemInfo::batteryLevel() { return -1.0f; }

namespace {
// Holds the unsupported formats, so a format nobody has mentioned counts as supported and clearing
// the set supports them all again.
std::set<RenderTextureFormat>& unsupportedFormats() {
    assert(MainThread::IsMainThread());
    static std::set<RenderTextureFormat> formats;
    return formats;
}
}  // namespace

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    return !unsupportedFormats().contains(format);
}

void SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported) {
    if (supported) unsupportedFormats().erase(format);
    else unsupportedFormats().insert(format);
}

void SystemInfo::ResetRenderTextureFormats() { unsupportedFormats().clear(); }

}  // namespace engine

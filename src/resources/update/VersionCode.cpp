/*
 * Turns a version code into dotted text and ranks a server's code against the client's, part by
 * part from the major down.
 */
#include "resources/update/VersionCode.h"

namespace Qolibs {

std::string VersionCode::ToString() const {
    return std::to_string(MaxVer()) + "." + std::to_string(MidVer()) + "." + std::to_string(MinVer());
}

VersionState CompareVersions(VersionCode server, VersionCode client) {
    const std::int32_t parts[3][2] = {{server.MaxVer(), client.MaxVer()},
                                      {server.MidVer(), client.MidVer()},
                                      {server.MinVer(), client.MinVer()}};
    constexpr VersionState newer[3] = {VersionState::PackageUpdate, VersionState::ModuleUpdate, VersionState::HotFixUpdate};
    for (int i = 0; i < 3; ++i) {
        // The first differing part decides: 2000000 against 1005009 returns PackageUpdate at i =
        // 0, though its lower parts are smaller.
        if (parts[i][0] < parts[i][1]) return VersionState::Error;
        if (parts[i][0] > parts[i][1]) return newer[i];
    }
    return VersionState::LatestVersion;
}

}  // namespace Qolibs

#pragma once
#include <cstdint>
#include <string>

namespace Qolibs {

// A content version code: major × 1,000,000 + minor × 1,000 + patch.
struct VersionCode {
    std::int32_t Version = 0;

    VersionCode() = default;
    explicit VersionCode(std::int32_t version) : Version(version) {}

    std::int32_t MaxVer() const { return Version / 1000000; }
    std::int32_t MidVer() const { return Version / 1000 - (Version / 1000000) * 1000; }
    std::int32_t MinVer() const { return Version % 1000; }
    // "major.minor.patch": 1002003 gives "1.2.3".
    std::string ToString() const;
};

// The server's code against the client's; a server older in the first part that differs is an
// error, never a downgrade.
enum class VersionState { Error = 0, PackageUpdate = 1, ModuleUpdate = 2, HotFixUpdate = 3, LatestVersion = 4 };

VersionState CompareVersions(VersionCode server, VersionCode client);

}  // namespace Qolibs

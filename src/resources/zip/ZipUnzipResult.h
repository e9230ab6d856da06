#pragma once
// What the download stage hands to the unzip stage: the downloaded package file.
#include <cstdint>
#include <optional>
#include <string>

namespace Qolibs {

struct ZipUnzipResult {
    std::optional<std::string> needUnzippFile;  // full path; none when the download produced no file
    std::optional<std::string> zipName;         // the package's name in the package list
    std::int64_t zipSize = 0;                   // the package's size in bytes
};

}  // namespace Qolibs

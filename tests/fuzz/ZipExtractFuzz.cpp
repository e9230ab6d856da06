// Any file extracted as a zip archive into a scratch folder that sits two empty folders deep:
// after each run nothing exists outside the target folder but the archive, nothing inside it is
// a link, and every file inside it is one the extraction reports as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "core/io/ZipUtil.h"

namespace fs = std::filesystem;

namespace {

using qo_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const fs::path root = qo_fuzz::ScratchRoot();
    const fs::path archive = root / "in.zip";
    const fs::path target = root / "fence" / "inner" / "out";
    fs::create_directories(target);
    qo_fuzz::WriteBytes(archive, std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> written;
    Qolibs::ZipUtil::UnZipFile(archive.string(), target.string(), written);

    const std::set<fs::path> fence = {archive, root / "fence", root / "fence" / "inner", target};
    std::set<fs::path> reported;
    for (const std::string& path : written) reported.insert(fs::path(path).lexically_normal());
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        Check(!it->is_symlink());
        if (fence.contains(path)) continue;
        const auto below = path.lexically_relative(target).generic_string();
        Check(!below.empty() && below != ".." && !below.starts_with("../"));
        if (it->is_regular_file()) Check(reported.contains(path.lexically_normal()));
    }
    fs::remove_all(root / "fence");
    return 0;
}

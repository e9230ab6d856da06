// The one check of names that become paths, against std::filesystem's normalisation: a name it
// accepts resolves strictly below the root, to the same place as the name it returns; a name it
// refuses holds a NUL, a drive or network prefix or a ".." segment, or normalises to the root or
// above it. The file-list check answers as the one check does, and an accepted list name's
// installed path lies below the installed root.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "FuzzScratch.h"
#include "core/io/PathUtil.h"
#include "core/io/RelativePath.h"
#include "resources/update/FileVersionPaths.h"

namespace fs = std::filesystem;

namespace {

using qo_fuzz::Check;

const fs::path kRoot = "/root/of/the/tree";

// Where the name lands below the root after normalisation, with "\" read as "/" as the check does;
// empty when it lands on the root or above it.
std::string Landing(std::string name) {
    std::erase(name, '\0');
    for (char& c : name) c = c == '\\' ? '/' : c;
    const fs::path joined = (kRoot / fs::path(name).relative_path()).lexically_normal();
    const fs::path below = joined.lexically_relative(kRoot);
    const std::string text = below.generic_string();
    if (text.empty() || text == "." || text == ".." || text.starts_with("../")) return {};
    return text;
}

bool HasForbiddenPart(const std::string& name) {
    std::string text = name;
    for (char& c : text) c = c == '\\' ? '/' : c;
    if (text.find('\0') != std::string::npos || text.starts_with("//")) return true;
    const std::size_t first = text.find_first_not_of('/');
    if (first != std::string::npos && text.size() - first >= 2 &&
        std::isalpha(static_cast<unsigned char>(text[first])) && text[first + 1] == ':')
        return true;
    return ("/" + text + "/").find("/../") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string landing = Landing(name);
    std::string relative;
    bool accepted = true;
    try {
        relative = Qolibs::RelativePathBelowRoot(name);
    } catch (const std::runtime_error&) {
        accepted = false;
    }
    Check(accepted == Qolibs::IsNameBelowRoot(name, "fuzz: "));
    Qolibs::FileVersionVo entry;
    entry.Name = name;
    Check(accepted == Qolibs::IsSafeListName(entry));
    if (!accepted) {
        Check(landing.empty() || HasForbiddenPart(name));
        return 0;
    }
    Check(!HasForbiddenPart(name) && !landing.empty());
    Check(!relative.starts_with('/') && relative.find('\\') == std::string::npos);
    const std::string lands = (kRoot / relative).lexically_normal().lexically_relative(kRoot).generic_string();
    Check(lands == landing);
    static const fs::path installed = fs::path(Qolibs::PathUtil::GetPersistentAssetsWPath("x")).parent_path();
    std::string saved = Qolibs::GetPersistentSavePath(entry);
    std::replace(saved.begin(), saved.end(), '\\', '/');
    const std::string below = fs::path(saved).lexically_normal().lexically_relative(installed).generic_string();
    Check(!below.empty() && below != "." && below != ".." && !below.starts_with("../"));
    Check(fs::path(lands).lexically_normal().generic_string() == lands);
    return 0;
}

#include "core/io/RelativePath.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "core/log/Debuger.h"

namespace Qolibs {

std::string RelativePathBelowRoot(std::string name) {
    if (name.find('\0') != std::string::npos) throw std::runtime_error("name holds a NUL: " + name);
    const std::string given = name;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with("//")) throw std::runtime_error("name is a network path: " + name);
    name.erase(0, std::min(name.find_first_not_of('/'), name.size()));
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        throw std::runtime_error("name has a drive prefix: " + name);
    // With no ".." segment left, the normalised name cannot climb above the root; with no
    // segment but "." and empty ones, it is the root itself (a delete would empty the root).
    bool belowRoot = false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment(name.data() + start, end - start);
        if (segment == "..") throw std::runtime_error("name leaves its root: " + name);
        belowRoot = belowRoot || (!segment.empty() && segment != ".");
        start = end + 1;
    }
    if (!belowRoot) throw std::runtime_error("name is the root itself: " + given);
    return name;
}

bool IsNameBelowRoot(const std::string& name, std::string_view context) {
    try {
        RelativePathBelowRoot(name);
        return true;
    } catch (const std::exception& refused) {
        Debuger::Error(std::string(context) + refused.what());
        return false;
    }
}

}  // namespace Qolibs

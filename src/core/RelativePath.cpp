#include "core/RelativePath.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Qolibs {

std::string RelativePathBelowRoot(std::string name) {
    if (name.find('\0') != std::string::npos) throw std::runtime_error("name holds a NUL: " + name);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with("//")) throw std::runtime_error("name is a network path: " + name);
    name.erase(0, std::min(name.find_first_not_of('/'), name.size()));
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        throw std::runtime_error("name has a drive prefix: " + name);
    // With no ".." segment left, the normalised name cannot climb above the root.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) throw std::runtime_error("name leaves its root: " + name);
        start = end + 1;
    }
    return name;
}

}  // namespace Qolibs

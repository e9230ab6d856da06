#include "engine/io/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/runtime/Application.h"

namespace engine {
namespace {

bool StaysInFolder(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return false;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool DataFolder::HasFile(std::string_view name) {
    if (!StaysInFolder(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Application::dataPath() + "/" + std::string(name), error);
}

}  // namespace engine

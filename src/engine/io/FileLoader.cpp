#include "engine/io/FileLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {
constexpr std::string_view kFileScheme = "file://";
}  // namespace

std::string FileLoader::PathOf(std::string url) {
    if (url.starts_with(kFileScheme)) url.erase(0, kFileScheme.size());
    return url;
}

bool FileLoader::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = "No such file: " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file: " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        bytes.clear();
        error = "Cannot read file: " + path;
        return false;
    }
    return true;
}

std::shared_ptr<FileLoadOperation> FileLoader::Load(std::string url) {
    return std::make_shared<FileLoadOperation>(PathOf(std::move(url)));
}

std::string FileLoader::ReadAll(const std::string& url, std::string* error) {
    std::string bytes;
    std::string reason;
    if (!ReadFile(PathOf(url), bytes, reason) && error != nullptr) *error = reason;
    return bytes;
}

}  // namespace engine

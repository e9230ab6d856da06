#pragma once
// Files in the application's data folder, asked by a name below it (the data folder, "/", the
// name), as the platform's file test answers: only a regular file counts, so the folder itself
// (the empty name) and the folders in it do not. A name that would leave the folder (a ".."
// segment, an absolute path, a drive or network prefix, a NUL) names no file there and touches
// nothing outside it. Any thread; it reads the file system each time.
#include <string_view>

namespace engine {

class DataFolder {
public:
    static bool HasFile(std::string_view name);
};

}  // namespace engine

#pragma once
// Reads files inside the application package by their path below the package root (the
// streaming folder of a desktop player). Init binds the reader to the package root once it is
// configured; before that the streaming folder is used as it stands.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class PackageFileReader {
public:
    static void Init();
    static bool initialised();
    // A binary stream positioned at the file's start, or nullptr when the file is missing.
    // Paths that climb out of the package root are refused.
    static std::unique_ptr<std::ifstream> Open(const std::string& relativePath);
};

}  // namespace engine

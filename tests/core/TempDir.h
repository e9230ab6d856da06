/*
 * Owns one uniquely named folder and hands out paths inside it, so tests can write files without
 * meeting each other's. File only builds a path, Write also creates the file and returns its path,
 * and Read takes a full path.
 */
#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace qotest {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "qo_core_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw, as a destructor must not.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // Two objects with one path would let the first destructor delete the folder under the second.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (mPath / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path mPath;
};

}  // namespace qotest

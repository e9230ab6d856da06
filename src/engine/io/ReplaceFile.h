#pragma once
// A whole-file replacement: the bytes go to a fresh file beside the target, which is renamed over
// the target only once everything is written, so a failed write leaves the old file in place.
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace engine {

class ReplaceFile {
public:
    // The target's folder must exist. Throws std::system_error when the file cannot be made.
    explicit ReplaceFile(std::filesystem::path target);
    // Removes the temporary file unless Commit succeeded.
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // Throws std::system_error when the bytes cannot be written.
    void Write(const void* data, std::size_t size);
    // For writers that want their own descriptor: they write through a dup of it and close
    // that before Commit.
    int Descriptor() const;
    // Flushes, closes and renames over the target; throws std::system_error on failure.
    void Commit();

private:
    std::filesystem::path mTarget;
    std::filesystem::path mTemporary;
    std::FILE* mFile = nullptr;
    bool mCommitted = false;
};

}  // namespace engine

/*
 * Creates a uniquely named sibling of the target, gathers the bytes in it through a buffered stdio
 * stream and renames it over the target. The constructor opens the stream that Write and
 * Descriptor use, and Commit gives it up, so neither may be called after Commit. Until mCommitted
 * is set, the destructor unlinks the temporary name.
 */
#include "engine/io/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

namespace {
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Unique among threads and processes: a per-process random start, a counter and the pid.
std::string NextSuffix() {
    static std::atomic<unsigned long> counter{std::random_device{}()};
    std::string suffix(".");
    // With pid 812 and the counter at 7 this gives ".812.7.tmp", and the next call gives
    // ".812.8.tmp".
    suffix.append(std::to_string(::getpid())).append(".").append(std::to_string(counter.fetch_add(1))).append(".tmp");
    return suffix;
}
}  // namespace

ReplaceFile::ReplaceFile(std::filesystem::path target) : mTarget(std::move(target)) {
    // O_EXCL with our own names rather than mkstemp: mkstemp's 0600 would outlive the rename,
    // while 0666 lets the umask give the file its usual permissions.
    for (int attempt = 0; attempt < 100; ++attempt) {
        mTemporary = mTarget;
        // Appends to the file name instead of adding a path component, so the file stays in the
        // target's folder and the rename never crosses file systems.
        mTemporary += NextSuffix();
        const int fd = ::open(mTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) ThrowErrno("cannot create", mTemporary);
        mFile = ::fdopen(fd, "wb");
        if (mFile == nullptr) {
            ::close(fd);
            ::unlink(mTemporary.c_str());
            ThrowErrno("cannot open", mTemporary);
        }
        return;
    }
    throw std::system_error(EEXIST, std::generic_category(), "no free temporary name beside " + mTarget.string());
}

ReplaceFile::~ReplaceFile() {
    if (mFile != nullptr) std::fclose(mFile);
    if (!mCommitted) ::unlink(mTemporary.c_str());
}

void ReplaceFile::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, mFile) != size) ThrowErrno("cannot write", mTemporary);
}

int ReplaceFile::Descriptor() const { return ::fileno(mFile); }

void ReplaceFile::Commit() {
    // Cleared first, so that the destructor does not close the stream again if a step below
    // throws.
    std::FILE* file = std::exchange(mFile, nullptr);
    const bool flushed = std::fflush(file) == 0;
    // fclose runs even after a failed flush and may overwrite errno.
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) {
        if (!flushed) errno = flushError;
        ThrowErrno("cannot write", mTemporary);
    }
    if (std::rename(mTemporary.c_str(), mTarget.c_str()) != 0) ThrowErrno("cannot replace", mTarget);
    mCommitted = true;
}

}  // namespace engine

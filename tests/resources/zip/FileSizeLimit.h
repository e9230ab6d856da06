#pragma once
// A disk that is full for this process: the file size limit makes every write past it fail with
// EFBIG (SIGXFSZ ignored meanwhile). The limit binds every thread of the process, root included;
// folders, renames and removals go on. The old limit and signal handling come back with the
// object.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace qotest {

class FileSizeLimit {
public:
    FileSizeLimit() : mOldHandler(std::signal(SIGXFSZ, SIG_IGN)) { getrlimit(RLIMIT_FSIZE, &mSaved); }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // No file grows past `bytes` from now on; 0: no byte can be written at all.
    void Set(std::size_t bytes) const {
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlimit mSaved{};
    void (*mOldHandler)(int);
};

}  // namespace qotest

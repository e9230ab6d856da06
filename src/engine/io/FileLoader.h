#pragma once
// The engine's whole-file loader for local paths and "file://" URLs: "file:///abs/path" and
// "file://" + "/abs/path" both name /abs/path. A missing file completes with no bytes, failed.
#include <memory>
#include <string>

#include "engine/io/FileLoadOperation.h"

namespace engine {

class FileLoader {
public:
    static std::shared_ptr<FileLoadOperation> Load(std::string url);
    // Reads on the calling thread; on failure returns no bytes and fills error when given.
    static std::string ReadAll(const std::string& url, std::string* error = nullptr);

private:
    friend class FileLoadOperation;

    // The local path a URL names.
    static std::string PathOf(std::string url);
    // The whole file into bytes; false with a reason in error when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& bytes, std::string& error);
};

}  // namespace engine

#pragma once
// The walker that collects file paths into a caller's list: a file filter chooses the files, a
// directory filter the sub-directories walked (either may be empty, accepting everything). The
// list must outlive the scanner.
#include <functional>
#include <string>
#include <vector>

#include "tools/util/TreeWalker.h"

namespace ShaderVariantCollector {

class FileScanner : public BaseTreeWalker {
public:
    using Filter = std::function<bool(const std::string&)>;

    FileScanner(std::vector<std::string>& allFiles, Filter fileFilter, bool recursive, Filter directoryFilter);

    bool IsRecursive() override { return m_recursive; }
    TreeWalkerCmd DoFile(const std::string& name) override;
    TreeWalkerCmd DoDirectory(const std::string& name) override;

private:
    std::vector<std::string>& m_allFiles;
    Filter m_fileFilter;
    Filter m_directoryFilter;
    bool m_recursive;
};

}  // namespace ShaderVariantCollector

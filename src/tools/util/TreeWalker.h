#pragma once
// The visitor FileUtils::WalkTree hands every file and sub-directory path to. Patterns follow
// fnmatch(3) without flags, matched against an entry's name: "*" lists everything, dot-files
// included. BaseTreeWalker walks everything recursively and lets each answer be overridden.
#include <cstdint>
#include <string>

namespace ShaderVariantCollector {

enum class TreeWalkerCmd : std::int32_t {
    Continue = 0,  // a directory is walked later
    Skip = 1,      // a directory is not walked; for a file the same as Continue
    Exit = 2,      // the whole walk stops at once
};

class ITreeWalker {
public:
    virtual ~ITreeWalker() = default;
    // Whether sub-directories are listed and walked at all.
    virtual bool IsRecursive() = 0;
    virtual TreeWalkerCmd DoFile(const std::string& name) = 0;
    virtual TreeWalkerCmd DoDirectory(const std::string& name) = 0;
    virtual std::string FileSearchPattern() = 0;
    virtual std::string DirectorySearchPattern() = 0;
};

class BaseTreeWalker : public ITreeWalker {
public:
    bool IsRecursive() override { return true; }
    TreeWalkerCmd DoFile(const std::string&) override { return TreeWalkerCmd::Continue; }
    TreeWalkerCmd DoDirectory(const std::string&) override { return TreeWalkerCmd::Continue; }
    std::string FileSearchPattern() override { return "*"; }
    std::string DirectorySearchPattern() override { return "*"; }
};

}  // namespace ShaderVariantCollector

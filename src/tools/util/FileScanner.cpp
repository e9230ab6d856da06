/*
 * Collects the paths a tree walk hands over: files that pass their filter join the caller's list,
 * and directories that fail theirs are skipped with everything below them.
 */
#include "tools/util/FileScanner.h"

#include <utility>

namespace ShaderVariantCollector {

FileScanner::FileScanner(std::vector<std::string>& allFiles, Filter fileFilter, bool recursive, Filter directoryFilter)
    : m_allFiles(allFiles),
      m_fileFilter(std::move(fileFilter)),
      m_directoryFilter(std::move(directoryFilter)),
      m_recursive(recursive) {}

TreeWalkerCmd FileScanner::DoFile(const std::string& name) {
    // Calling an empty std::function throws, so emptiness is tested first.
    if (!m_fileFilter || m_fileFilter(name)) m_allFiles.push_back(name);
    return TreeWalkerCmd::Continue;
}

TreeWalkerCmd FileScanner::DoDirectory(const std::string& name) {
    return !m_directoryFilter || m_directoryFilter(name) ? TreeWalkerCmd::Continue : TreeWalkerCmd::Skip;
}

}  // namespace ShaderVariantCollector

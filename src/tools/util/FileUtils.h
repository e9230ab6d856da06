#pragma once
// File-tree walking with a visitor, file lists and directory creation, with "/" separators.
// On the caller's thread; nothing is locked.
#include <string>
#include <string_view>
#include <vector>

#include "tools/util/FileScanner.h"
#include "tools/util/TreeWalker.h"

namespace ShaderVariantCollector {

class FileUtils {
public:
    // Walks `dirName` ("\" read as "/") without recursion: the files of a directory go to
    // DoFile, then its sub-directories to DoDirectory, each in byte order of their names; the
    // ones answered Continue wait on a stack, so the walk is depth-first and walks siblings in
    // the reverse of that order. A path is its directory's path, "/" and the entry's name. Hidden
    // sub-directories (names beginning with ".") are passed over without asking; a hidden start
    // is walked. A start that is no directory gives no call. Nothing is logged or caught: a
    // listing failure or the walker's exception ends the walk and passes to the caller.
    static void WalkTree(std::string_view dirName, ITreeWalker& walker);
    // The paths of the files below `path` that `filter` accepts (all when it is empty); an empty
    // path gives an empty list without touching the file system.
    static std::vector<std::string> GetFileList(std::string_view path, const FileScanner::Filter& filter,
                                                bool recursive);
    // Creates every missing directory of `path`. A last piece with a non-empty stem and an
    // extension ("file.json") names a file and is not created; "a." and ".cache" are directories.
    // A failure is logged and gives false; what was created before it stays.
    static bool CreateDirectory(std::string_view path);
};

}  // namespace ShaderVariantCollector

/*
 * Walks directory trees for a visitor, builds file lists on top of that walk and creates chains of
 * directories. WalkTree keeps its own stack, lists a directory completely before calling the
 * walker for its entries, and lets the answers steer what follows. GetFileList is that walk with a
 * FileScanner filling a local list. CreateDirectory works apart from both: it cuts off a file
 * name, then makes the path piece by piece from the top.
 */
#include "tools/util/FileUtils.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/runtime/Debug.h"
#include "tools/util/StringUtils.h"

namespace ShaderVariantCollector {
namespace {

namespace fs = std::filesystem;

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> directories;
};

// The entry names directly in `directory`, sorted; a listing failure throws.
Listing List(const std::string& directory) {
    Listing listing;
    // The type test follows symbolic links, so a link to a directory counts as a directory;
    // everything else, a dangling link included, is listed as a file.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        (entry.is_directory() ? listing.directories : listing.files).push_back(std::move(name));
    }
    // Directory iteration has no specified order; sorting makes the walk repeatable.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.directories.begin(), listing.directories.end());
    return listing;
}

bool Matches(const std::string& pattern, const std::string& name) { return fnmatch(pattern.c_str(), name.c_str(), 0) == 0; }

// The start path ends in "/" after StandardisePath but stacked sub-directories do not, so the
// separator is added only where it is absent.
std::string Join(const std::string& directory, const std::string& name) {
    return directory.ends_with('/') ? directory + name : std::string(directory).append("/").append(name);
}

// The directory part of `path` when its last piece names a file, else the whole path.
std::string_view WithoutFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // The dot must have text on both sides: "out/b.json" gives "out", and so does "out/v1.2",
    // while "out/v1" stays whole. A bare "b.json" gives an empty view.
    const bool isFile = dot != std::string_view::npos && dot > 0 && dot + 1 < last.size();
    if (!isFile) return path;
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

void LogFailure(std::string_view path, std::string_view why) {
    engine::Debug::LogError(std::string("CreateDirectory( \"").append(path).append("\" ) failed: ").append(why));
}

}  // namespace

void FileUtils::WalkTree(std::string_view dirName, ITreeWalker& walker) {
    std::vector<std::string> pending{StringUtils::StandardisePath(dirName)};
    while (!pending.empty()) {
        const std::string directory = std::move(pending.back());
        pending.pop_back();
        std::error_code ec;
        // Repeated for each popped directory, so one that vanished after its parent was listed is
        // passed over; the error_code overload reports failure without throwing.
        if (!fs::is_directory(directory, ec)) continue;
        // Hidden sub-directories never reach the stack, so only the start may be hidden.
        const Listing listing = List(directory);
        const std::string filePattern = walker.FileSearchPattern();
        for (const std::string& name : listing.files) {
            if (Matches(filePattern, name) && walker.DoFile(Join(directory, name)) == TreeWalkerCmd::Exit) return;
        }
        // Asked after the files, so a walker that is not recursive still receives those of the
        // start directory.
        if (!walker.IsRecursive()) continue;
        const std::string directoryPattern = walker.DirectorySearchPattern();
        for (const std::string& name : listing.directories) {
            if (name.starts_with('.') || !Matches(directoryPattern, name)) continue;
            std::string path = Join(directory, name);
            const TreeWalkerCmd command = walker.DoDirectory(path);
            if (command == TreeWalkerCmd::Exit) return;
            if (command != TreeWalkerCmd::Skip) pending.push_back(std::move(path));
        }
    }
}

std::vector<std::string> FileUtils::GetFileList(std::string_view path, const FileScanner::Filter& filter,
                                                bool recursive) {
    std::vector<std::string> files;
    if (path.empty()) return files;
    // The null directory filter accepts every sub-directory the walk offers.
    FileScanner scanner(files, filter, recursive, nullptr);
    WalkTree(path, scanner);
    return files;
}

bool FileUtils::CreateDirectory(std::string_view path) {
    const std::string_view directories = WithoutFileName(path);
    std::string built;
    std::size_t start = 0;
    // Empty pieces from leading, doubled or trailing separators are skipped: "/a//b" builds "/a",
    // then "/a/b". At start == size() the piece is empty and start moves past the end, which stops
    // the loop.
    while (start <= directories.size()) {
        std::size_t end = directories.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = directories.size();
        const std::string_view piece = directories.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        if (built.empty())
            built = directories.starts_with('/') ? std::string("/").append(piece) : std::string(piece);
        else
            built.append("/").append(piece);
        std::error_code ec;
        if (fs::is_directory(built, ec)) continue;
        fs::create_directory(built, ec);
        // The error code decides, not the return value: create_directory returns false without an
        // error when the directory has appeared since the test above.
        if (ec) {
            LogFailure(path, std::string("cannot create \"").append(built).append("\": ").append(ec.message()));
            return false;
        }
    }
    // Reached with nothing built for "", "/" or a bare file name such as "b.json".
    if (built.empty()) {
        LogFailure(path, "the path names no directory");
        return false;
    }
    return true;
}

}  // namespace ShaderVariantCollector

#pragma once
// Path roots of the platform, computed once per process, and the paths below them: the
// persistent resource folders "GameRes" and "ZipGameRes", the packaged (streaming) paths, the
// "file://" prefix for web loading, and the content-hash tag of hot-update file names.
#include <string>
#include <string_view>

namespace Qolibs {

class PathUtil {
public:
    static constexpr std::string_view PathPrefix = "file://";

    // The roots; each is computed on its first read while it is empty, then kept.
    static std::string DataPath();
    // With "file://" in front on iOS.
    static std::string StreamingPath();
    // Never prefixed: for the engine's direct loading of bundle files.
    static std::string StreamingPathByFileLoad();
    // Editor: the project folder (the data path without "/Assets"). Desktop player: the data
    // path. iOS and Android: the persistent data path, with "file://" in front for reading.
    static std::string PersistentRPath();
    static std::string PersistentWPath();

    // The streaming root, "/" and `cusPath`; the root alone for an empty `cusPath`.
    static std::string GetStreamingAssetsPath(std::string cusPath, bool isByFileLoad = false);
    // Leading "/" of `cusPath` are dropped. Outside editor runs the path lies below "GameRes"
    // (or "ZipGameRes"); editor runs use the project folder directly.
    static std::string GetPersistentAssetsRPath(const std::string& cusPath);
    static std::string GetPersistentAssetsWPath(const std::string& cusPath);
    static std::string GetZipPersistentAssetsRPath(const std::string& cusPath);
    static std::string GetZipPersistentAssetsWPath(const std::string& cusPath);
    // "file://" in front on iOS and Android (never twice); unchanged elsewhere and in editor runs.
    static std::string GetWebRequestPath(const std::string& path);
    // The first location of a resource that yields bytes (persistent, then packaged), or "".
    // Reads whole files: for occasional use.
    static std::string GetExistFullPath(const std::string& cusPath);

    // The tag "(HASH-<hash>)" sits between a name and its extension: "a/b(HASH-12ab).png".
    static bool GetPathHasHash(const std::string& path);
    // Replaces any tag; every occurrence of the extension text gets the tag in front, as the
    // content server's names are made by the same rule.
    static std::string GetPathAppendHash(const std::string& path, const std::string& hash);
    // The text before the first tag, followed by the extension of the whole name.
    static std::string GetPathRemoveHash(const std::string& fullPathName);

    // Tests only: forgets the cached roots, so the next read follows a newly configured platform.
    static void ResetRoots();
};

}  // namespace Qolibs

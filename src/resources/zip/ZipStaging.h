#pragma once
// Where a package's files wait between extraction and validation: a folder per package below the
// zip flow's own folder, so that clearing the live content folder leaves them alone and nothing
// unvalidated ever lies in the live folder.
#include <string>

namespace Qolibs {

class ZipStaging {
public:
    // `gameResPath`: the live content folder; `zipGameResPath`: the zip flow's folder.
    ZipStaging(std::string gameResPath, std::string zipGameResPath);

    // A name that stays in its folder when joined to it: no separator, not "." or "..", no NUL,
    // not empty. Package and list names from the server must be such names.
    static bool IsPlainFileName(const std::string& name);
    // The package's staging folder, ending in "/". A package name that is not a plain file name
    // (a separator, "..", a NUL, nothing at all) throws std::invalid_argument.
    std::string Folder(const std::string& zipName) const;
    // The live path of a file below the content folder.
    std::string GameResPath(const std::string& relativePath) const;
    // Removes every staging folder: what an interrupted run left behind.
    void RemoveStale() const;
    // Removes one package's staging folder; errors are logged, not raised.
    void Remove(const std::string& zipName) const;

private:
    std::string mGameResPath;
    std::string mRoot;
};

}  // namespace Qolibs

#pragma once
// Zip archives of folder trees (stored, entry names "/" + path below the root), their
// extraction into a folder, and the gzip form of a text. No shared state: safe on any thread.
#include <stop_token>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace Qolibs {

class ZipUtil {
public:
    // Replaces the archive at `destinationZipFilePath` with the files below `sourceFilePath`
    // (see CreateZipFiles for which). Throws std::runtime_error when anything fails.
    static void CreateZipFile(std::string sourceFilePath, const std::string& destinationZipFilePath,
                              const std::vector<std::string>& filterList, const std::vector<std::string>& containList);
    // Adds the files of `sourceFilePath` and its subfolders, last listed first, to `outZipStream`:
    // a file whose path holds any text of `filterList` is left out, and so is one whose path holds
    // none of `containList` (when not empty; "/" and "\" compared alike). Entry names are the
    // paths with the first staticFile.size() characters cut off.
    static void CreateZipFiles(const std::string& sourceFilePath, zip_t* outZipStream, const std::string& staticFile,
                               const std::vector<std::string>& filterList,
                               const std::vector<std::string>& containList);
    // Extracts every entry below `fileDir`; `subFilePathList` receives the paths of the files
    // written. Never throws: a missing or damaged archive, an unsafe entry name or a failed write
    // is logged ("解压失败： ...") and gives false, with the files written so far left in place.
    // A stop requested on `stop` ends the extraction the same way, between entries or between
    // pieces of one; the entry being written then leaves no file.
    static bool UnZipFile(const std::string& TargetFile, std::string fileDir, std::vector<std::string>& subFilePathList,
                          std::stop_token stop = {});
    // Gzip (RFC 1952) of the bytes of `str` at level 6; throws std::runtime_error on failure.
    static std::string CompressStringWithGZip(const std::string& str);
};

}  // namespace Qolibs

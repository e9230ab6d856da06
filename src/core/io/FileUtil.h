#pragma once
// Whole-file work: copying a file the engine's loader can read into the file system, uploading
// form fields and files, listing a folder tree, single-file gzip and LZMA, and telling whether
// a file is in use. The copy and the upload run as routines on CoroutineMgr and call back on the
// main thread; everything else runs to completion on the calling thread.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Routine.h"

namespace Qolibs {

class FileUtil {
public:
    using CreateCallback = std::function<void(bool success)>;
    using UploadCallback = std::function<void(bool success, const std::string& code, const std::string& text)>;
    // Named string values in order, as a script table gives them.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static void CreateFile(std::string sourcePath, std::string targetPath, CreateCallback callFun);
    // Loads `sourcePath` (a local path or a "file://" address) and, when that works, replaces
    // `targetPath` with its bytes and calls back true; otherwise calls back false and writes
    // nothing. A failed write ends the routine without a callback.
    static engine::Routine CreateFileAsync(std::string sourcePath, std::string targetPath, CreateCallback callFun);

    static void UploadFile(const Fields& headParameters, const Fields& bodyParameters, std::string remoteServerUrl,
                           std::string remoteFileName, UploadCallback callFun);
    // Each text is parsed as JSON; a parse failure throws nlohmann::json::parse_error.
    static void UploadFile(const std::string& headJson, const std::string& bodyJson, std::string remoteServerUrl,
                           std::string remoteFileName, UploadCallback callFun);
    // Either object may be null (a null pointer or a JSON null).
    static void UploadFile(const nlohmann::ordered_json* headJsonData, const nlohmann::ordered_json* bodyJsonData,
                           std::string remoteServerUrl, std::string remoteFileName, UploadCallback callFun);
    // POSTs the members of `bodyJsonData` as a form: a value naming an existing file becomes a
    // "text/plain" file part called `remoteFileName` (with "/" and "\" turned into "-"), any
    // other value a plain field. The members of `headJsonData` become request headers. Calls
    // back (true, status, body) on success and (false, status, error) otherwise; a file that
    // cannot be read gives (false, "", reason) before anything is sent. A member that is not a
    // string, or a header that cannot be sent, ends the routine without a callback.
    static engine::Routine UploadFileAsync(nlohmann::ordered_json headJsonData, nlohmann::ordered_json bodyJsonData,
                                           std::string remoteServerUrl, std::string remoteFileName,
                                           UploadCallback callFun);

    // The names (without folders) of every file in the tree, "meta" files left out, joined
    // with "|"; empty for a missing folder.
    static std::string GetDirFileListStr(const std::string& dirPath);

    // Nothing happens when the paths are the same text or the source is missing; otherwise the
    // target is replaced. Errors throw std::runtime_error (or std::system_error).
    static void CompressFileByGzip(const std::string& sourcePath, const std::string& targetPath);
    static void DecompressFileByGzip(const std::string& sourcePath, const std::string& targetPath);
    static void CompressFileByDeflater(const std::string& sourcePath, const std::string& targetPath);
    static void DecompressFileByDeflater(const std::string& sourcePath, const std::string& targetPath);

    // The LZMA-alone layout with the real size; the source must exist. Errors throw.
    static void CompressFileByLZMA(const std::string& sourcePath, const std::string& targetPath);
    static void DecompressFileByLZMA(const std::string& sourcePath, const std::string& targetPath);

    // False only when the file exists, opens for reading and writing and no process (this one
    // included) holds it open; never throws.
    static bool IsFileInUse(const std::string& fileName);
};

}  // namespace Qolibs

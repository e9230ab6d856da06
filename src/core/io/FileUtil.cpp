/*
 * Copies, uploads, lists, compresses and probes files. The converters stream their source into an
 * engine::ReplaceFile and call Commit last, so an exception on the way leaves an existing target
 * as it was. CreateFile and UploadFile start coroutines on CoroutineMgr and report through an
 * optional callback; the UploadFile overloads all end in UploadFileAsync, which receives its own
 * copies of the arguments. IsFileInUse answers from the descriptors listed under /proc.
 */
#include "core/io/FileUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "core/runtime/CoroutineMgr.h"
#include "engine/net/FormUpload.h"
#include "core/io/LzmaAlone.h"
#include "engine/io/ReplaceFile.h"
#include "engine/io/FileLoader.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kStreamBufferSize = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct GzCloser {
    void operator()(gzFile_s* file) const { gzclose(file); }
};
using GzFile = std::unique_ptr<gzFile_s, GzCloser>;

File OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot open " + path);
    return file;
}

// Z_ERRNO means the failure came from the file system and the reason is in errno; other codes have
// zlib's own text. The file must still be open, because that text belongs to it.
std::string GzipError(gzFile file, const std::string& path) {
    int code = Z_OK;
    const char* text = gzerror(file, &code);
    return "gzip " + path + ": " + (code == Z_ERRNO ? std::strerror(errno) : text);
}

// A false answer makes the gzip converters return quietly: no target is created for a missing
// source or a folder, and a file is not converted onto itself. The paths are compared as text, so
// "a" and "./a" count as different.
bool ShouldConvert(const std::string& sourcePath, const std::string& targetPath) {
    std::error_code ignored;
    return sourcePath != targetPath && fs::is_regular_file(sourcePath, ignored);
}

void GzipFile(const std::string& sourcePath, const std::string& targetPath) {
    if (!ShouldConvert(sourcePath, targetPath)) return;
    File in = OpenForReading(sourcePath);
    engine::ReplaceFile out(targetPath);
    {
        // gzclose closes the descriptor it was given, while the ReplaceFile still needs its own to
        // commit. The compressor therefore works on a duplicate.
        const int descriptor = ::dup(out.Descriptor());
        if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + targetPath);
        // "wb" is zlib's default level, the gzip stream's own default.
        GzFile gz(gzdopen(descriptor, "wb"));
        if (!gz) {
            ::close(descriptor);
            throw std::runtime_error("gzip: cannot start the compressor for " + targetPath);
        }
        std::array<char, kStreamBufferSize> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get())) {
            if (gzwrite(gz.get(), buffer.data(), static_cast<unsigned>(read)) != static_cast<int>(read))
                throw std::runtime_error(GzipError(gz.get(), targetPath));
        }
        // fread returns 0 both at the end and on an error; without this test a failed read would
        // commit a shortened file.
        if (std::ferror(in.get())) throw std::runtime_error("cannot read " + sourcePath);
        // Closing writes the remaining compressed data and the gzip trailer, so its result decides
        // whether the file is complete and must be known before Commit. release keeps the deleter
        // from closing a second time.
        if (gzclose(gz.release()) != Z_OK) throw std::runtime_error("gzip: cannot finish " + targetPath);
    }
    out.Commit();
}

void GunzipFile(const std::string& sourcePath, const std::string& targetPath) {
    if (!ShouldConvert(sourcePath, targetPath)) return;
    GzFile gz(gzopen(sourcePath.c_str(), "rb"));
    if (!gz) throw std::system_error(errno, std::generic_category(), "cannot open " + sourcePath);
    engine::ReplaceFile out(targetPath);
    std::array<char, kStreamBufferSize> buffer{};
    for (;;) {
        const int read = gzread(gz.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
        // A negative count is an error and 0 is the end. The format test stands between the two
        // checks, so an empty source, for which gzdirect also answers true, is refused instead of
        // producing an empty target.
        if (read < 0) throw std::runtime_error(GzipError(gz.get(), sourcePath));
        // zlib passes a file without the gzip header through unchanged; that is not ours to accept.
        if (gzdirect(gz.get())) throw std::runtime_error("gzip " + sourcePath + ": not in gzip format");
        if (read == 0) break;
        out.Write(buffer.data(), static_cast<std::size_t>(read));
    }
    // A stream cut short ends reads quietly and leaves the reason behind.
    int status = Z_OK;
    gzerror(gz.get(), &status);
    if (status != Z_OK) throw std::runtime_error(GzipError(gz.get(), sourcePath));
    out.Commit();
}

void WriteWholeFile(const fs::path& target, const std::string& bytes) {
    // A bare file name has no parent and needs no folder. Otherwise the folder has to exist before
    // the replacement file can be created in it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    engine::ReplaceFile out(target);
    out.Write(bytes.data(), bytes.size());
    out.Commit();
}

// Whether any descriptor of any process we may look at, other than `ours`, names the file.
bool OpenElsewhere(const struct stat& file, int ours) {
    // Walks the numeric folders of /proc and compares what their descriptors refer to with the
    // given file. Processes whose descriptors cannot be listed are passed over, so false means
    // that no other use was visible.
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) return false;
    const std::string self = std::to_string(::getpid());
    bool found = false;
    while (dirent* process = ::readdir(processes)) {
        const std::string pid = process->d_name;
        // Names with anything but digits are not processes. Once a match is found, the remaining
        // entries are read without being looked into.
        if (found || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string fdFolder = "/proc/" + pid + "/fd";
        DIR* descriptors = ::opendir(fdFolder.c_str());
        if (descriptors == nullptr) continue;  // gone, or not ours to see
        while (dirent* descriptor = ::readdir(descriptors)) {
            const std::string fd = descriptor->d_name;
            // Descriptor numbers are private to a process, so both parts must match. If process
            // 100 asks with descriptor 7, /proc/100/fd/7 is skipped but /proc/200/fd/7 is still
            // examined.
            if (fd == "." || fd == ".." || (pid == self && fd == std::to_string(ours))) continue;
            struct stat other {};
            // stat follows the link to the open file. Device and inode together identify it, so a
            // file opened under another path or hard link is recognised too.
            if (::stat((fdFolder + "/" + fd).c_str(), &other) == 0 && other.st_dev == file.st_dev &&
                other.st_ino == file.st_ino) {
                found = true;
                break;
            }
        }
        ::closedir(descriptors);
    }
    ::closedir(processes);
    return found;
}

// Turns a path into a single name: "a/b\c.txt" becomes "a-b-c.txt".
std::string SanitisedName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), '\\', '-');
    return name;
}

const nlohmann::ordered_json& ObjectOrEmpty(const nlohmann::ordered_json& value, const char* what) {
    // Static because the function returns a reference: the empty object has to outlive the call
    // that hands it out.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    if (value.is_null()) return empty;
    if (!value.is_object()) throw std::invalid_argument(std::string("upload ") + what + " is not a JSON object");
    return value;
}

nlohmann::ordered_json ToJson(const FileUtil::Fields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) object[name] = value;
    return object;
}
}  // namespace

void FileUtil::CreateFile(std::string sourcePath, std::string targetPath, CreateCallback callFun) {
    CoroutineMgr::Instance().StartCoroutine(CreateFileAsync(std::move(sourcePath), std::move(targetPath), std::move(callFun)));
}

// Loads the source through FileLoader and writes it to the target, creating folders as needed. A
// failed load is reported as false; an exception while writing leaves the routine without the
// callback having run.
engine::Routine FileUtil::CreateFileAsync(std::string sourcePath, std::string targetPath, CreateCallback callFun) {
    const auto operation = engine::FileLoader::Load(sourcePath);
    co_await operation;
    if (operation->failed() || !operation->error().empty()) {
        if (callFun) callFun(false);
        co_return;
    }
    WriteWholeFile(targetPath, operation->bytes());
    if (callFun) callFun(true);
}

void FileUtil::UploadFile(const Fields& headParameters, const Fields& bodyParameters, std::string remoteServerUrl,
                          std::string remoteFileName, UploadCallback callFun) {
    // These locals live until the pointer overload returns, which is enough because it copies both
    // documents before the upload goes on.
    const nlohmann::ordered_json head = ToJson(headParameters);
    const nlohmann::ordered_json body = ToJson(bodyParameters);
    UploadFile(&head, &body, std::move(remoteServerUrl), std::move(remoteFileName), std::move(callFun));
}

void FileUtil::UploadFile(const std::string& headJson, const std::string& bodyJson, std::string remoteServerUrl,
                          std::string remoteFileName, UploadCallback callFun) {
    // Malformed JSON throws here, in the caller, before a routine is started.
    const nlohmann::ordered_json head = nlohmann::ordered_json::parse(headJson);
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(bodyJson);
    UploadFile(&head, &body, std::move(remoteServerUrl), std::move(remoteFileName), std::move(callFun));
}

void FileUtil::UploadFile(const nlohmann::ordered_json* headJsonData, const nlohmann::ordered_json* bodyJsonData,
                          std::string remoteServerUrl, std::string remoteFileName, UploadCallback callFun) {
    // Both documents are copied into the routine, so the caller may release its own once this
    // returns. A null pointer becomes a JSON null, which ObjectOrEmpty later reads as having no
    // members.
    CoroutineMgr::Instance().StartCoroutine(UploadFileAsync(headJsonData ? *headJsonData : nullptr,
                                                            bodyJsonData ? *bodyJsonData : nullptr,
                                                            std::move(remoteServerUrl), std::move(remoteFileName),
                                                            std::move(callFun)));
}

// Builds the form from the body members, adds the head members as request headers, sends, and
// waits for the answer. Everything it uses after the wait is held in its frame, which is why the
// parameters are values.
engine::Routine FileUtil::UploadFileAsync(nlohmann::ordered_json headJsonData, nlohmann::ordered_json bodyJsonData,
                                          std::string remoteServerUrl, std::string remoteFileName,
                                          UploadCallback callFun) {
    const std::string fileName = SanitisedName(std::move(remoteFileName));
    engine::Debug::Log("开始上传文件：" + fileName);
    // Owned by this routine's frame: stopping the routine releases the request with it.
    const auto request = std::make_shared<engine::FormUpload>(std::move(remoteServerUrl));
    for (const auto& member : ObjectOrEmpty(bodyJsonData, "body").items()) {
        // Values must be JSON strings; get_ref throws for a number or a boolean, so callers have
        // to pass 5 as "5".
        const std::string& value = member.value().get_ref<const std::string&>();
        std::error_code ignored;
        // The value itself decides its role: if it names an existing regular file, that file's
        // content is attached, and otherwise the text is sent as an ordinary field.
        if (!fs::is_regular_file(value, ignored)) {
            request->AddField(member.key(), value);
            continue;
        }
        std::string reason;
        std::string bytes = engine::FileLoader::ReadAll(value, &reason);
        // An unreadable file ends the upload before anything is sent. The status code is then
        // empty, which sets this case apart from an answer by the server.
        if (!reason.empty()) {
            if (callFun) callFun(false, "", reason);
            co_return;
        }
        // The attachment carries the sanitised remote name, not the local one; several files in
        // one body would share that name under different field names.
        request->AddFile(member.key(), fileName, std::move(bytes), "text/plain");
    }
    for (const auto& member : ObjectOrEmpty(headJsonData, "head").items()) {
        if (!request->SetRequestHeader(member.key(), member.value().get_ref<const std::string&>()))
            throw std::invalid_argument("upload header refused: " + member.key());
    }
    request->Send();
    co_await request;
    if (!callFun) co_return;
    const std::string code = std::to_string(request->responseCode());
    if (request->succeeded()) callFun(true, code, request->text());
    else callFun(false, code, request->error());
}

// Joins bare file names with '|', without their folders. A root holding a.txt, a.txt.meta and
// sub/b.txt gives "a.txt|b.txt". An empty path or one that is not a folder gives an empty string.
std::string FileUtil::GetDirFileListStr(const std::string& dirPath) {
    std::error_code ec;
    if (dirPath.empty() || !fs::is_directory(dirPath, ec)) return {};
    std::string names;
    // Each folder's files before those of its subfolders, level by level.
    std::deque<fs::path> folders{fs::path(dirPath)};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.front());
        folders.pop_front();
        // A folder that cannot be opened contributes no names, and the walk goes on with the next
        // one in the queue.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Links to folders are not followed, so a link pointing back up the tree cannot make
            // the walk endless.
            if (it->is_directory(ec) && !it->is_symlink(ec)) {
                folders.push_back(it->path());
                continue;
            }
            const std::string name = it->path().filename().string();
            // The ending is tested without a dot, so any name that ends in "meta" is left out.
            if (!it->is_regular_file(ec) || name.ends_with("meta")) continue;
            if (!names.empty()) names += '|';
            names += name;
        }
        ec.clear();
    }
    return names;
}

void FileUtil::CompressFileByGzip(const std::string& sourcePath, const std::string& targetPath) {
    GzipFile(sourcePath, targetPath);
}

void FileUtil::DecompressFileByGzip(const std::string& sourcePath, const std::string& targetPath) {
    GunzipFile(sourcePath, targetPath);
}

// Writes the same gzip format as CompressFileByGzip, so the two decompressors are interchangeable.
// BinaryUtil::CompressByDeflater differs: it produces a zlib stream, which GunzipFile refuses.
void FileUtil::CompressFileByDeflater(const std::string& sourcePath, const std::string& targetPath) {
    GzipFile(sourcePath, targetPath);
}

void FileUtil::DecompressFileByDeflater(const std::string& sourcePath, const std::string& targetPath) {
    GunzipFile(sourcePath, targetPath);
}

// Unlike the gzip converters, a missing source throws here, as there is no ShouldConvert check.
// The size is taken up front because the encoder is given it before it reads.
void FileUtil::CompressFileByLZMA(const std::string& sourcePath, const std::string& targetPath) {
    File in = OpenForReading(sourcePath);
    const std::uint64_t size = fs::file_size(sourcePath);
    engine::ReplaceFile out(targetPath);
    LzmaAlone::Encode(in.get(), size, [&](const std::uint8_t* data, std::size_t bytes) { out.Write(data, bytes); });
    out.Commit();
}

// Decoded blocks go to the replacement file as they arrive, so the whole output is not collected
// here first; a decoding error thrown midway skips Commit.
void FileUtil::DecompressFileByLZMA(const std::string& sourcePath, const std::string& targetPath) {
    File in = OpenForReading(sourcePath);
    engine::ReplaceFile out(targetPath);
    LzmaAlone::Decode(in.get(), [&](const std::uint8_t* data, std::size_t bytes) { out.Write(data, bytes); });
    out.Commit();
}

bool FileUtil::IsFileInUse(const std::string& fileName) {
    // Opening for reading and writing is itself part of the test: a missing file or one without
    // write permission is reported as in use. O_CLOEXEC keeps this short-lived descriptor out of
    // programs started in the meantime.
    const int fd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat file {};
    // Without share modes, "opened with no sharing" means no other descriptor is open on it.
    const bool inUse = ::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || OpenElsewhere(file, fd);
    ::close(fd);
    return inUse;
}

}  // namespace Qolibs

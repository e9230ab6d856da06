#include "core/io/ZipUtil.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "core/io/RelativePath.h"
#include "engine/io/ReplaceFile.h"
#include "engine/runtime/Clock.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kCopyBufferSize = 8192;
constexpr std::size_t kGzipBufferSize = 4096;
// The end-of-central-directory record alone: libzip writes no file for an archive without
// entries, but an empty folder still gives an archive.
constexpr std::array<char, 22> kEmptyArchive{'P', 'K', 5, 6};

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::string OpenError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void ReplaceSeparators(std::string& text) {
    std::replace(text.begin(), text.end(), '/', '|');
    std::replace(text.begin(), text.end(), '\\', '|');
}

bool ContainsAny(const std::string& path, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return path.find(part) != std::string::npos; });
}

bool ContainsAnyAcrossSeparators(std::string path, const std::vector<std::string>& parts) {
    ReplaceSeparators(path);
    return std::any_of(parts.begin(), parts.end(), [&](std::string part) {
        ReplaceSeparators(part);
        return path.find(part) != std::string::npos;
    });
}

std::string Trim(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) throw std::runtime_error("extraction stopped");
}

void ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& fullPath, std::vector<char>& buffer,
                  const std::stop_token& stop) {
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) throw std::runtime_error(zip_strerror(archive));
    engine::ReplaceFile target(fullPath);
    for (;;) {
        ThrowIfStopped(stop);
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0) throw std::runtime_error(zip_file_strerror(entry.get()));
        if (read == 0) break;
        target.Write(buffer.data(), static_cast<std::size_t>(read));
    }
    target.Commit();
}

void ExtractAll(const std::string& archivePath, const std::string& fileDir, std::vector<std::string>& written,
                const std::stop_token& stop) {
    int openError = 0;
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) throw std::runtime_error(OpenError(openError));
    std::vector<char> buffer(kCopyBufferSize);
    fs::path lastFolder;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ThrowIfStopped(stop);
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (rawName == nullptr) throw std::runtime_error(zip_strerror(archive.get()));
        std::string relative;
        try {
            relative = RelativePathBelowRoot(rawName);
        } catch (const std::exception& refused) {
            Debuger::Error(std::string("Refused zip entry: ") + refused.what());
            throw;
        }
        const std::string fullPath = fileDir + relative;
        const fs::path folder = fs::path(fullPath).parent_path();
        // Many entries share a folder: skip the look-up when it was just made.
        if (folder != lastFolder) {
            fs::create_directories(folder);
            lastFolder = folder;
        }
        if (relative.ends_with('/')) continue;
        written.push_back(fullPath);
        ExtractEntry(archive.get(), index, fullPath, buffer, stop);
    }
}

time_t CurrentTime() { return std::chrono::system_clock::to_time_t(engine::WallClock::Now()); }
}  // namespace

void ZipUtil::CreateZipFile(std::string sourceFilePath, const std::string& destinationZipFilePath,
                            const std::vector<std::string>& filterList, const std::vector<std::string>& containList) {
    while (!sourceFilePath.empty() && (sourceFilePath.back() == '/' || sourceFilePath.back() == '\\'))
        sourceFilePath.pop_back();
    int openError = 0;
    // libzip writes a temporary file and renames it over the old archive when it closes.
    Archive archive(zip_open(destinationZipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) throw std::runtime_error(OpenError(openError) + ": " + destinationZipFilePath);
    CreateZipFiles(sourceFilePath, archive.get(), sourceFilePath, filterList, containList);
    if (zip_get_num_entries(archive.get(), 0) == 0) {
        engine::ReplaceFile empty(destinationZipFilePath);
        empty.Write(kEmptyArchive.data(), kEmptyArchive.size());
        empty.Commit();
        return;
    }
    if (zip_close(archive.get()) != 0) throw std::runtime_error(zip_strerror(archive.get()));
    archive.release();
}

void ZipUtil::CreateZipFiles(const std::string& sourceFilePath, zip_t* outZipStream, const std::string& staticFile,
                             const std::vector<std::string>& filterList,
                             const std::vector<std::string>& containList) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(sourceFilePath), fs::directory_iterator()};
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::string path = it->path().string();
        // Linked folders are not followed: a link to an ancestor would never end.
        if (it->is_directory() && !it->is_symlink()) {
            CreateZipFiles(path, outZipStream, staticFile, filterList, containList);
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (ContainsAny(path, filterList)) continue;
        if (!containList.empty() && !ContainsAnyAcrossSeparators(path, containList)) continue;

        // The file is read when the archive is written, so that big trees need not fit in memory.
        zip_source_t* source = zip_source_file(outZipStream, path.c_str(), 0, -1);
        if (source == nullptr) throw std::runtime_error(zip_strerror(outZipStream) + (": " + path));
        const zip_int64_t index = zip_file_add(outZipStream, path.substr(staticFile.size()).c_str(), source,
                                               ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(source);
            throw std::runtime_error(zip_strerror(outZipStream) + (": " + path));
        }
        const auto added = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(outZipStream, added, ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_mtime(outZipStream, added, CurrentTime(), 0) != 0)
            throw std::runtime_error(zip_strerror(outZipStream));
    }
}

bool ZipUtil::UnZipFile(const std::string& TargetFile, std::string fileDir, std::vector<std::string>& subFilePathList,
                        std::stop_token stop) {
    subFilePathList = {};
    if (!fileDir.ends_with('/')) fileDir += '/';
    try {
        ExtractAll(Trim(TargetFile), fileDir, subFilePathList, stop);
        return true;
    } catch (const std::exception& error) {
        Debuger::Log("解压失败： " + std::string(error.what()) + ", Source file : " + TargetFile +
                     ", file dir : " + fileDir);
        return false;
    }
}

std::string ZipUtil::CompressStringWithGZip(const std::string& str) {
    z_stream stream{};
    // 15 window bits plus 16 asks zlib for the gzip wrapper.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start the compressor");
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
    std::string compressed;
    std::array<Bytef, kGzipBufferSize> buffer{};
    auto* next = reinterpret_cast<const Bytef*>(str.data());
    std::size_t remaining = str.size();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && remaining > 0) {
            const auto chunk = static_cast<uInt>(std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max()));
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = chunk;
            next += chunk;
            remaining -= chunk;
        }
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        status = deflate(&stream, remaining == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) throw std::runtime_error("gzip: compression failed");
        compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    }
    return compressed;
}

}  // namespace Qolibs

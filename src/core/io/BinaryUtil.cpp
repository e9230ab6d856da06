/*
 * Implements the parts of BinaryUtil that need no template: moving bytes between strings, streams
 * and files, compressing them with zlib, and the read and write paths of object files. Serialize
 * hands its encoder to WriteObjectFile, which runs it and replaces the target; Deserialize by path
 * hands its decoder to ReadObjectFile, which finds the bytes and passes them on, and the decoder
 * comes back through DecodeEntries. The plain file and compression helpers report failures by
 * throwing, while the object-file paths turn part of theirs into a log line and an empty or false
 * result.
 */
#include "core/io/BinaryUtil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <zlib.h>

#include "core/log/Debuger.h"
#include "core/io/FileProxy.h"
#include "core/io/PathUtil.h"
#include "engine/io/ReplaceFile.h"
#include "core/config/Settings.h"
#include "engine/serial/NrbfBytes.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace Qolibs {
namespace {

namespace fs = std::filesystem;

// zlib's window bits: 15 for a zlib stream, 15 + 16 for gzip.
constexpr int kZlibWindow = 15;
constexpr int kGzipWindow = 15 + 16;

// zlib sets msg only for some errors, so zError supplies the general text for the code when it is
// null.
[[noreturn]] void ZlibFail(const char* what, const z_stream& stream, int code) {
    throw std::runtime_error(std::string(what) + ": " + (stream.msg ? stream.msg : zError(code)));
}

// Offers the whole input at once and calls deflate with Z_FINISH until it reports the end,
// emptying the buffer after each pass. With a 16384-byte buffer, 20000 bytes of output take two
// passes, of 16384 and 3616 bytes. The buffer size affects the number of passes, while windowBits
// chooses between the zlib and the gzip wrapper.
std::string Deflate(const std::string& bytes, int level, int windowBits, std::size_t bufferSize) {
    z_stream stream{};
    int code = deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) ZlibFail("compression failed", stream, code);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::string buffer(bufferSize, '\0');
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        code = deflate(&stream, Z_FINISH);
        if (code == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            ZlibFail("compression failed", stream, code);
        }
        // avail_out is the room left unused, so the difference is what this pass produced; the
        // last pass seldom fills the buffer.
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (code != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

// The counterpart of Deflate; windowBits must name the wrapper the data was written with, since a
// zlib stream is refused under the gzip setting and the reverse. Empty input fails as truncated,
// because the end of a stream is never reached.
std::string Inflate(const std::string& bytes, int windowBits) {
    z_stream stream{};
    int code = inflateInit2(&stream, windowBits);
    if (code != Z_OK) ZlibFail("decompression failed", stream, code);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[4096];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR with input left over cannot happen; without input it means truncation.
        if (code != Z_OK && code != Z_STREAM_END) {
            // The reason is copied into a string of its own before inflateEnd releases the
            // stream's state.
            const std::string why = code == Z_BUF_ERROR ? "unexpected end of the compressed data"
                                                        : (stream.msg ? stream.msg : zError(code));
            inflateEnd(&stream);
            throw std::runtime_error("decompression failed: " + why);
        }
        out.append(buffer, sizeof buffer - stream.avail_out);
    } while (code != Z_STREAM_END);
    inflateEnd(&stream);
    return out;
}

}  // namespace

// The length is that of the whole stream, but reading starts at the current position. A 10-byte
// stream standing at 4 gives 10 bytes: the 6 that remain, then 4 zeros.
std::string BinaryUtil::StreamToBytes(std::istream& stream) {
    const std::streampos position = stream.tellg();
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    stream.seekg(position);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    stream.read(bytes.data(), length);
    // A read that came up short leaves the fail bit set, and seekg would then do nothing; clearing
    // first lets the rewind take effect.
    stream.clear();
    stream.seekg(0);
    return bytes;
}

std::istringstream BinaryUtil::BytesToStream(const std::string& bytes) {
    return std::istringstream(bytes, std::ios::in | std::ios::binary);
}

void BinaryUtil::StreamToFile(std::istream& stream, const std::string& fileName) {
    ByteToFile(StreamToBytes(stream), fileName);
}

void BinaryUtil::ByteToFile(const std::string& bytes, const std::string& fileName) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not open file \"" + fileName + "\" for writing");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test after it also catches a write that fails
    // only at that point, such as on a full disk.
    out.close();
    if (!out) throw std::runtime_error("Could not write file \"" + fileName + "\"");
}

std::string BinaryUtil::FileToByte(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("Could not find file \"" + fileName + "\"");
    // One read of the size the file has: a string grown as the bytes come costs twice the memory.
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which as an unsigned size would be enormous; it is held at 0 here
    // and reported after the read.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (size < 0 || in.bad()) throw std::runtime_error("Could not read file \"" + fileName + "\"");
    // Drops the zero padding at the end if the file became shorter between measuring and reading.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::istringstream BinaryUtil::FileToStream(const std::string& fileName) { return BytesToStream(FileToByte(fileName)); }

std::string BinaryUtil::CompressByGZip(const std::string& bytes) { return Deflate(bytes, Z_DEFAULT_COMPRESSION, kGzipWindow, 16384); }

std::string BinaryUtil::DecompressByGZip(const std::string& array) { return Inflate(array, kGzipWindow); }

std::string BinaryUtil::CompressByDeflater(const std::string& bytes) { return Deflate(bytes, 6, kZlibWindow, 131072); }

std::string BinaryUtil::DeCompressByDeflater(const std::string& bytes) { return Inflate(bytes, kZlibWindow); }

std::string BinaryUtil::EncodeEntries(const engine::NrbfEntries& entries, const engine::NrbfClass* valueClass) {
    // A null valueClass stands for string values, as ValueClass answers for them.
    return engine::NrbfWriter::WriteDictionary(entries, valueClass, Settings::Instance().SerialLibraryName());
}

void BinaryUtil::DecodeEntries(const std::string& bytes, const engine::NrbfClass* valueClass,
                               const std::function<void(std::string, engine::NrbfValue&)>& take,
                               const std::function<void(std::size_t)>& expect) {
    engine::NrbfReader::ReadDictionary(bytes, valueClass, take, expect);
}

void BinaryUtil::DecodeEntries(engine::NrbfBytes& bytes, const engine::NrbfClass* valueClass,
                               const std::function<void(std::string, engine::NrbfValue&)>& take,
                               const std::function<void(std::size_t)>& expect) {
    engine::NrbfReader::ReadDictionary(bytes, valueClass, take, expect);
}

// Failures fall into two groups: creating the folder or the temporary file throws to the caller,
// while encoding, writing and committing are caught, logged and answered with false. The encoder
// therefore runs inside the try, not before the call.
bool BinaryUtil::WriteObjectFile(const std::function<std::string()>& encode, const std::string& absolutePath) {
    const fs::path target(absolutePath);
    const fs::path folder = target.parent_path();
    if (!fs::exists(target) && !folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
    // A temporary name of its own beside the target, renamed over it only when complete: a failed
    // write keeps the old file whole, and two writers of one target never share a temporary file.
    // Failing to create it propagates, as failing to create the file itself would.
    engine::ReplaceFile file(target);
    try {
        const std::string bytes = encode();
        file.Write(bytes.data(), bytes.size());
        file.Commit();
        return true;
    } catch (const std::exception& error) {
        Debuger::Warning(std::string("序列异常信息：") + error.what());
        return false;
    }
}

void BinaryUtil::ReadObjectFile(const std::string& absolutePath, const std::function<void(engine::NrbfBytes&)>& read) {
    // The prefix is looked for anywhere in the path, not just at its start.
    if (absolutePath.find(PathUtil::PathPrefix) != std::string::npos) {
        const std::string bytes = FileProxy::GetFileByte(absolutePath);
        // Thrown outside the decoder's own try block, so Deserialize passes it to its caller
        // instead of answering nullopt.
        if (bytes.empty()) throw std::invalid_argument("Buffer cannot be null. (" + absolutePath + ")");
        // Built on a view of the local string, so the decoder must finish with it before this
        // function returns.
        engine::NrbfBytes held{std::string_view(bytes)};
        return read(held);
    }
    if (!fs::exists(absolutePath)) {
        Debuger::Log("反序列化文件不存在：" + absolutePath);
        // With the decoder never called, the optional in Deserialize stays empty, which is how a
        // missing file becomes nullopt.
        return;
    }
    engine::NrbfBytes file{fs::path(absolutePath)};
    read(file);
}

// Starts at the current position and does not rewind. Buffer iterators take the bytes unformatted,
// so whitespace is kept.
std::string BinaryUtil::ReadRest(std::istream& stream) {
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void BinaryUtil::DeserializeWarning(const std::string& why) { Debuger::Warning("反序列异常信息（含前缀）：" + why); }

}  // namespace Qolibs

/*
 * Turns a read at any position into plain bytes by splitting it into the stored head, runs of
 * plain chunks and single enciphered chunks. Read takes the current position and passes it to
 * ReadChunk, which works through the derived stream's BaseSeek and BaseRead and asks Key only when
 * a chunk must be deciphered. The position is left at the end of the requested range, so
 * consecutive reads continue without a gap.
 */
#include "resources/bundle/ChunkedStream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "core/crypto/EncryptUtil.h"
#include "resources/bundle/ABStream.h"

namespace Qolibs {

const std::string& ChunkedStream::Key() {
    // A stored key is kept only while a build-time key is set; otherwise each call derives it
    // again and replaces one given through SetKey.
    if (mKey.empty() || ABStream::EncryptKey().empty()) {
        mKey = ABStream::GetKey(ABStream::EncryptKey(), std::filesystem::path(KeySource()).stem().string());
    }
    return mKey;
}

int ChunkedStream::Read(char* array, int offset, int count) {
    std::string data;
    try {
        data = ReadChunk(BasePosition(), count);
    } catch (const std::exception& error) {
        const std::string message = std::string(LogPrefix()) + error.what();
        Debuger::Error(message);
        throw std::runtime_error(message);
    }
    // ReadChunk returns at most count bytes, so the caller's array needs room for count bytes
    // after offset.
    std::memcpy(array + offset, data.data(), data.size());
    return static_cast<int>(data.size());
}

std::string ChunkedStream::ReadChunk(std::int64_t startPos, int readSize) {
    const std::int64_t H = mAllHeadLen;
    const std::int64_t C = ABStream::ChunkSize;
    const std::int64_t Lf = Length();
    const std::int64_t end = std::min<std::int64_t>(startPos + readSize, Lf);
    std::string result;
    if (end <= startPos) return result;
    result.reserve(static_cast<std::size_t>(end - startPos));
    if (startPos < H) {
        // The head lies before the chunk grid and is stored plain: it is read as it stands, and
        // the chunks start after it (the grid arithmetic below holds only from H on).
        const std::int64_t headEnd = std::min(end, H);
        result.resize(static_cast<std::size_t>(headEnd - startPos));
        if (BasePosition() != startPos) BaseSeek(startPos);
        const int got = BaseRead(result.data(), 0, static_cast<int>(headEnd - startPos));
        if (got < headEnd - startPos) throw std::runtime_error("解密位置异常");
        if (headEnd == end) return result;
        startPos = headEnd;
    }

    // With no head and a 10000-byte file, 3000 bytes from 3000 end at 6000: first 1, s 952, last
    // 2, e 1904. Chunk 1 is plain and gives 1096 bytes; chunk 2 is enciphered, is read whole and
    // gives its first 1904.
    const std::int64_t first = (startPos - H) / C;
    const std::int64_t s = (startPos - H) % C;
    const std::int64_t last = (end - H) / C;
    const std::int64_t e = (end - H) % C;
    const std::int64_t finalChunk = (Lf - H) / C;
    bool readPastEnd = false;
    std::string chunk;
    for (std::int64_t k = first; k <= last; ++k) {
        const std::int64_t from = k == first ? s : 0;
        const std::int64_t to = k == last ? e : C;
        // An end exactly on a chunk boundary makes e 0, so the last index has nothing to read.
        if (to <= from) continue;
        const std::int64_t at = H + k * C;
        auto enciphered = [&](std::int64_t chunkIndex) { return ABStream::IsCheckEncrypt() && ABStream::IsEncrypt(Lf, chunkIndex); };
        if (!enciphered(k)) {
            // A run of plain chunks reads just the needed bytes, in one read straight into the result.
            std::int64_t runEnd = k;
            while (runEnd < last && !enciphered(runEnd + 1)) ++runEnd;
            // The run stops at the requested end if it reaches the last chunk, otherwise at the
            // start of the next enciphered chunk.
            const std::int64_t spanTo = runEnd == last ? H + last * C + e : H + (runEnd + 1) * C;
            const std::int64_t span = spanTo - (at + from);
            const std::size_t before = result.size();
            result.resize(before + static_cast<std::size_t>(span));
            if (BasePosition() != at + from) BaseSeek(at + from);
            const int got = BaseRead(result.data(), static_cast<int>(before), static_cast<int>(span));
            if (got < span) throw std::runtime_error("解密位置异常");
            readPastEnd = false;
            k = runEnd;
            continue;
        }
        // The final (short) chunk is read only as far as needed; any other chunk whole, since a
        // deciphered chunk must start at its own first byte.
        const std::int64_t bytesToRead = (k == last && k >= finalChunk) ? e : C;
        chunk.assign(static_cast<std::size_t>(bytesToRead), '\0');
        if (BasePosition() != at) BaseSeek(at);
        const int got = chunk.empty() ? 0 : BaseRead(chunk.data(), 0, static_cast<int>(chunk.size()));
        chunk.resize(static_cast<std::size_t>(std::max(got, 0)));
        chunk = EncryptUtil::RC4DecryptBytes(chunk, Key());
        // Bytes beyond the needed part may be missing, but a chunk that ends before it fails the
        // whole call instead of returning a gap.
        if (static_cast<std::int64_t>(chunk.size()) < to) throw std::runtime_error("解密位置异常");
        result.append(chunk, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        // In the example above, reading chunk 2 whole leaves the file at 6144, past the requested
        // 6000, so the position must be moved back after the loop.
        readPastEnd = at + static_cast<std::int64_t>(chunk.size()) > end;
    }
    if (readPastEnd) BaseSeek(end);
    return result;
}

}  // namespace Qolibs

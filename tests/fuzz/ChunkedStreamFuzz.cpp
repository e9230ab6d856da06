// Any file read through the package stream's chunk layout, at fuzzer-chosen positions and
// lengths: every read gives the bytes a whole-file decipher gives there (chunk by chunk, each
// enciphered chunk from its own start) and leaves the position after them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "core/crypto/EncryptUtil.h"
#include "engine/runtime/Application.h"
#include "resources/bundle/ABPackageStream.h"
#include "resources/bundle/ABStream.h"

namespace {

using Qolibs::ABStream;

using qo_fuzz::Check;

// The whole file as a reader should see it.
std::string Deciphered(const std::string& file, std::int64_t head, const std::string& key) {
    // Starting from the raw file leaves the head and the plain chunks as they are; only enciphered
    // chunks are replaced below.
    std::string plain = file;
    const auto length = static_cast<std::int64_t>(file.size());
    // Chunks are counted from the end of the head, not from the start of the file, while IsEncrypt
    // is given the length of the whole file, head included.
    for (std::int64_t k = 0; head + k * ABStream::ChunkSize < length; ++k) {
        if (!ABStream::IsEncrypt(length, k)) continue;
        const std::int64_t at = head + k * ABStream::ChunkSize;
        // substr cuts the last chunk short at the end of the file. RC4 keeps the length, so later
        // chunks stay at their offsets.
        const std::string chunk = file.substr(static_cast<std::size_t>(at), ABStream::ChunkSize);
        plain.replace(static_cast<std::size_t>(at), chunk.size(), Qolibs::EncryptUtil::RC4DecryptBytes(chunk, key));
    }
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    // The stream is opened by bare name, so the streaming assets path must point at the scratch
    // folder before the first one is made. The static runs this once per process.
    static const bool configured = [] {
        engine::ApplicationConfig config;
        config.streamingAssetsPath = qo_fuzz::ScratchRoot().string();
        engine::Application::Configure(config);
        return true;
    }();
    (void)configured;

    FuzzedDataProvider input(data, size);
    const int head = input.ConsumeIntegralInRange<int>(0, 3 * ABStream::ChunkSize);
    struct Read {
        bool at;  // ReadChunk at a position, else Read from the current one
        std::int64_t start;
        int count;
    } reads[4];
    for (Read& read : reads) {
        read.at = input.ConsumeBool();
        read.start = input.ConsumeIntegralInRange<std::int64_t>(0, 6 * ABStream::ChunkSize);
        read.count = input.ConsumeIntegralInRange<int>(0, 6 * ABStream::ChunkSize);
    }
    const std::string file = input.ConsumeRemainingBytesAsString();
    const auto length = static_cast<std::int64_t>(file.size());
    qo_fuzz::WriteBytes(qo_fuzz::ScratchRoot() / "chunked.ab", file);

    Qolibs::ABPackageStream stream("chunked.ab");
    // A head longer than the file is cut to the file's length, which leaves no chunk to decipher.
    stream.SetAllHeadLen(std::min<int>(head, static_cast<int>(length)));
    Check(stream.Length() == length);
    // Head length and key are asked of the stream, so both sides work from the same values.
    const std::string plain = Deciphered(file, stream.AllHeadLen(), stream.Key());
    for (const Read& read : reads) {
        // Without `at` the read goes on from where the previous one ended, so a wrong position
        // left by one read shows up in the next.
        const std::int64_t start = read.at ? std::min(read.start, length) : stream.Position();
        // A read past the end is expected to come back short: with length 100, start 90 and count
        // 20, `end` is 100 and 10 bytes are due.
        const std::int64_t end = std::min<std::int64_t>(start + read.count, length);
        const std::string expected =
            plain.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (read.at) {
            Check(stream.ReadChunk(start, read.count) == expected);
        } else {
            std::string got(static_cast<std::size_t>(read.count), '\0');
            const int n = stream.Read(got.data(), 0, read.count);
            // Comparing the first `n` bytes with `expected` checks the returned count along with
            // the content.
            Check(got.substr(0, static_cast<std::size_t>(n)) == expected);
        }
        // After a read that yields nothing, the position is left unchecked.
        if (end > start) Check(stream.Position() == end);
    }
    return 0;
}

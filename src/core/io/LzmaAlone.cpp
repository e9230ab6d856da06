#include "core/io/LzmaAlone.h"

#include <lzma.h>

#include <array>
#include <stdexcept>
#include <string>

namespace Qolibs {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
// A header may ask for any dictionary up to 4 GiB; we refuse more than any preset needs.
constexpr std::uint64_t kDecoderMemoryLimit = 256ull * 1024 * 1024;

// Releases the coder's memory on every way out.
struct Stream {
    lzma_stream strm = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&strm); }
};

[[noreturn]] void Fail(const char* what, lzma_ret code) {
    throw std::runtime_error(std::string(what) + " (liblzma error " + std::to_string(static_cast<int>(code)) + ")");
}

const char* DecodeFailure(lzma_ret code) {
    switch (code) {
        case LZMA_MEMLIMIT_ERROR: return "LZMA dictionary too large";
        case LZMA_FORMAT_ERROR: return "not an LZMA file";
        case LZMA_OPTIONS_ERROR: return "unsupported LZMA properties";
        case LZMA_BUF_ERROR: return "truncated LZMA data";
        default: return "damaged LZMA data";
    }
}

// Feeds `in` through the coder until it reports the end; `action` is LZMA_FINISH once the input
// is exhausted.
void Pump(lzma_stream& strm, std::FILE* in, const LzmaAlone::Sink& out, bool decoding, std::uint64_t* inputBytes) {
    std::array<std::uint8_t, kBufferSize> input{};
    std::array<std::uint8_t, kBufferSize> output{};
    lzma_action action = LZMA_RUN;
    strm.next_out = output.data();
    strm.avail_out = output.size();
    for (;;) {
        if (strm.avail_in == 0 && action == LZMA_RUN) {
            strm.next_in = input.data();
            strm.avail_in = std::fread(input.data(), 1, input.size(), in);
            if (inputBytes != nullptr) *inputBytes += strm.avail_in;
            if (std::ferror(in)) throw std::runtime_error("cannot read the LZMA source");
            if (std::feof(in)) action = LZMA_FINISH;
        }
        const lzma_ret ret = lzma_code(&strm, action);
        if (strm.avail_out == 0 || ret == LZMA_STREAM_END) {
            out(output.data(), output.size() - strm.avail_out);
            strm.next_out = output.data();
            strm.avail_out = output.size();
        }
        if (ret == LZMA_STREAM_END) return;
        if (ret != LZMA_OK) {
            if (decoding) Fail(DecodeFailure(ret), ret);
            Fail("LZMA compression failed", ret);
        }
    }
}
}  // namespace

void LzmaAlone::Encode(std::FILE* in, std::uint64_t size, const Sink& out) {
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) throw std::runtime_error("LZMA preset unavailable");
    // The extended filter with no flags writes no end marker: the header carries the size.
    const std::array<lzma_filter, 2> filters{{{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}}};

    std::array<std::uint8_t, HeaderSize> header{};
    const lzma_filter plain{LZMA_FILTER_LZMA1, &options};
    if (const lzma_ret ret = lzma_properties_encode(&plain, header.data()); ret != LZMA_OK)
        Fail("LZMA properties failed", ret);
    for (int i = 0; i < 8; ++i) header[5 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    out(header.data(), header.size());

    Stream stream;
    if (const lzma_ret ret = lzma_raw_encoder(&stream.strm, filters.data()); ret != LZMA_OK)
        Fail("LZMA encoder failed", ret);
    std::uint64_t read = 0;
    Pump(stream.strm, in, out, false, &read);
    if (read != size) throw std::runtime_error("the LZMA source changed while it was compressed");
}

void LzmaAlone::Decode(std::FILE* in, const Sink& out) {
    Stream stream;
    // The alone decoder reads the header itself and accepts both a known size (with or without
    // an end marker) and the all-ones "unknown" size.
    if (const lzma_ret ret = lzma_alone_decoder(&stream.strm, kDecoderMemoryLimit); ret != LZMA_OK)
        Fail("LZMA decoder failed", ret);
    Pump(stream.strm, in, out, true, nullptr);
}

}  // namespace Qolibs

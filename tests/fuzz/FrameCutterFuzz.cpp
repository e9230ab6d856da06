// A stream of server frames, cut where the fuzzer says, through the decoder's ring buffer: every
// whole frame comes out once, in order and untorn, a torn tail stays inside, and no body buffer
// is larger than the pool's bound for a 16-bit length.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "net/socket/ProtocolMessageDecoder.h"

namespace {

using Decoder = Qolibs::ProtocolMessageDecoder;

struct Frame {
    std::int32_t id = 0;
    std::string body;
};

// The frames a reader that sees the whole stream at once finds.
std::vector<Frame> WholeFrames(const std::string& stream) {
    std::vector<Frame> frames;
    std::size_t at = 0;
    while (stream.size() - at >= Decoder::ReceiveMessageHeadBytes) {
        const auto* h = reinterpret_cast<const std::uint8_t*>(stream.data() + at);
        const std::size_t length = (std::size_t{h[0]} << 8) | h[1];
        if (stream.size() - at - Decoder::ReceiveMessageHeadBytes < length) break;
        const auto id = static_cast<std::int32_t>((std::uint32_t{h[2]} << 24) | (std::uint32_t{h[3]} << 16) |
                                                  (std::uint32_t{h[4]} << 8) | h[5]);
        frames.push_back({id, stream.substr(at + Decoder::ReceiveMessageHeadBytes, length)});
        at += Decoder::ReceiveMessageHeadBytes + length;
    }
    return frames;
}

using qo_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    FuzzedDataProvider input(data, size);
    const int capacity = input.ConsumeIntegralInRange<int>(0, 4096);
    std::vector<int> cuts(input.ConsumeIntegralInRange<std::size_t>(1, 16));
    for (int& cut : cuts) cut = input.ConsumeIntegralInRange<int>(0, 1500);
    if (std::ranges::all_of(cuts, [](int cut) { return cut == 0; })) cuts.front() = 1;
    const std::string stream = input.ConsumeRemainingBytesAsString();

    const std::vector<Frame> expected = WholeFrames(stream);
    Decoder decoder(capacity);
    std::size_t delivered = 0;
    std::size_t at = 0;
    for (std::size_t piece = 0; at < stream.size(); ++piece) {
        // An empty write is fed too; the positive cut guarantees progress.
        const std::size_t count = std::min<std::size_t>(cuts[piece % cuts.size()], stream.size() - at);
        decoder.AppendDataBytes(reinterpret_cast<const std::uint8_t*>(stream.data() + at), static_cast<int>(count));
        at += count;
        Qolibs::ProtocolMessage message;
        while (decoder.TryGetMessage(message, false)) {
            Check(delivered < expected.size());
            const Frame& frame = expected[delivered++];
            Check(message.mMessageID == frame.id);
            Check(message.mDataLength == static_cast<std::int32_t>(frame.body.size()));
            Check(message.mDataBuffer.has_value() == !frame.body.empty());
            if (message.mDataBuffer) {
                const std::string& buffer = *message.mDataBuffer;
                Check(buffer.size() <= std::max<std::size_t>(Decoder::PooledBufferLength, 0xFFFF));
                Check(buffer.compare(0, frame.body.size(), frame.body) == 0);
                decoder.ReturnBytesToPool(std::move(*message.mDataBuffer));
            }
        }
        Check(message.mMessageID == 0 && !message.mDataBuffer && message.mDataLength == 0);
    }
    Check(delivered == expected.size());
    return 0;
}

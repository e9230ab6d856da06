#pragma once
// The framing half of the game-server decoder: received bytes go into a ring buffer, whole
// server frames (2-byte body length, 4-byte message id, plain body; big-endian) come out as
// messages whose bodies sit in pooled buffers. It also lays out the client frame head. One
// decoder serves every connection; only one receive thread frames at a time, while the pools may
// be used from the receive thread and the main thread at once.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/socket/ProtocolMessage.h"
#include "net/socket/RingBuffer.h"

namespace Qolibs {

class ProtocolMessageDecoder {
public:
    static constexpr int DataLengthBytes = 2;
    static constexpr int IDBytes = 4;
    static constexpr int WPEBytes = 1;
    static constexpr int ReceiveMessageHeadBytes = DataLengthBytes + IDBytes;
    static constexpr int SendMessageHeadBytes = WPEBytes + DataLengthBytes + IDBytes;
    static constexpr int PooledBufferLength = 1024;
    static constexpr std::size_t MaxLargeBuffers = 10;

    explicit ProtocolMessageDecoder(int bufferLength);

    // Buffers the first `dataLen` bytes of `data`.
    void AppendDataBytes(const std::uint8_t* data, int dataLen);
    // True with the next whole frame's message; false with the empty message while the frame is
    // incomplete (its head, once parsed, stays parsed).
    bool TryGetMessage(ProtocolMessage& message, bool beDebug);
    // Drops every buffered byte and the half-parsed head, so a new connection starts clean.
    void ClearDataBuffer();

    // A buffer of at least `length` bytes: bodies up to 1,024 bytes share 1,024-byte buffers,
    // longer ones reuse the first pooled buffer long enough.
    std::string GetBytesFromPool(int length);
    void ReturnBytesToPool(std::string buffer);

    // A client frame: enciphered body length, sequence byte, message id, then the body. The
    // caller makes sure the body fits the 16-bit length.
    static std::string MakeSendFrame(std::int32_t messageID, std::uint8_t sequence, std::string_view body);

private:
    RingBuffer mReceivedDataRingBuffer;
    std::uint8_t mHeaderBufferBytes[ReceiveMessageHeadBytes] = {};
    int mCurrentReadingDataLength = 0;
    std::int32_t mCurrentReadingDataMsgID = 0;

    std::mutex mBufferPoolMutex;
    std::vector<std::string> mBufferPool;
    std::mutex mLargeBufferPoolMutex;
    std::vector<std::string> mLargeBufferPool;
};

}  // namespace Qolibs

/*
 * Cuts the received byte stream into messages and recycles the buffers their bodies travel in.
 * AppendDataBytes fills the ring, and TryGetMessage takes at most one frame out per call, so a
 * caller repeats it until it returns false. The parsed head is kept between calls while its body
 * is still arriving. Each pool has its own mutex, but the ring and the head fields have none.
 */
#include "net/socket/ProtocolMessageDecoder.h"

#include <algorithm>

#include "core/log/Debuger.h"

namespace Qolibs {
namespace {
// The keep-alive id is too frequent to log.
constexpr std::int32_t kHeartbeatReplyID = 10001;
}  // namespace

ProtocolMessageDecoder::ProtocolMessageDecoder(int bufferLength) : mReceivedDataRingBuffer(bufferLength) {}

void ProtocolMessageDecoder::AppendDataBytes(const std::uint8_t* data, int dataLen) {
    mReceivedDataRingBuffer.WriteToRingBuffer(data, 0, dataLen);
}

bool ProtocolMessageDecoder::TryGetMessage(ProtocolMessage& message, bool beDebug) {
    message = ProtocolMessage{};
    RingBuffer& ring = mReceivedDataRingBuffer;
    if (ring.GetDataLength() < ReceiveMessageHeadBytes) return false;
    // An id of 0 stands for "no head parsed yet". The head is only copied here and stays in the
    // ring until the whole frame has arrived.
    if (mCurrentReadingDataMsgID == 0) {
        ring.ReadFromRingBuffer(mHeaderBufferBytes, 0, ReceiveMessageHeadBytes);
        const std::uint8_t* h = mHeaderBufferBytes;
        // Bytes 01 2C give a body length of 300.
        mCurrentReadingDataLength = (h[0] << 8) | h[1];
        mCurrentReadingDataMsgID = static_cast<std::int32_t>(
            (std::uint32_t{h[2]} << 24) | (std::uint32_t{h[3]} << 16) | (std::uint32_t{h[4]} << 8) | h[5]);
        if (beDebug && mCurrentReadingDataMsgID != kHeartbeatReplyID) {
            Debuger::Log("接收协议{0},内容长度为：{1}", mCurrentReadingDataMsgID, mCurrentReadingDataLength);
        }
    }
    // The head is still counted in the ring, so a 300-byte body needs 306 buffered bytes.
    if (ring.GetDataLength() < mCurrentReadingDataLength + ReceiveMessageHeadBytes) return false;

    // The head has to go first, because the body is read from the front of the ring.
    ring.Clear(ReceiveMessageHeadBytes);
    message.mMessageID = mCurrentReadingDataMsgID;
    if (mCurrentReadingDataLength > 0) {
        std::string body = GetBytesFromPool(mCurrentReadingDataLength);
        // This overwrites just the front of a pooled buffer. What follows may be left from an
        // earlier message, which is why mDataLength travels with it.
        ring.ReadFromRingBuffer(reinterpret_cast<std::uint8_t*>(body.data()), 0, mCurrentReadingDataLength);
        ring.Clear(mCurrentReadingDataLength);
        message.mDataBuffer = std::move(body);
        message.mDataLength = mCurrentReadingDataLength;
    }
    mCurrentReadingDataLength = 0;
    mCurrentReadingDataMsgID = 0;
    return true;
}

// The head fields must go with the bytes, or the next connection's first frame would be cut with
// the old length and id.
void ProtocolMessageDecoder::ClearDataBuffer() {
    mReceivedDataRingBuffer.ClearAll();
    mCurrentReadingDataLength = 0;
    mCurrentReadingDataMsgID = 0;
}

std::string ProtocolMessageDecoder::GetBytesFromPool(int length) {
    if (length > PooledBufferLength) {
        std::lock_guard lock(mLargeBufferPoolMutex);
        const auto fit = std::find_if(mLargeBufferPool.begin(), mLargeBufferPool.end(),
                                      [length](const std::string& b) { return static_cast<int>(b.size()) >= length; });
        if (fit != mLargeBufferPool.end()) {
            std::string buffer = std::move(*fit);
            mLargeBufferPool.erase(fit);
            return buffer;
        }
        return std::string(static_cast<std::size_t>(length), '\0');
    }
    std::lock_guard lock(mBufferPoolMutex);
    if (mBufferPool.empty()) return std::string(PooledBufferLength, '\0');
    std::string buffer = std::move(mBufferPool.back());
    mBufferPool.pop_back();
    return buffer;
}

void ProtocolMessageDecoder::ReturnBytesToPool(std::string buffer) {
    // The size alone picks the pool, so a buffer has to come back with the size it was handed out
    // with.
    if (buffer.size() == PooledBufferLength) {
        std::lock_guard lock(mBufferPoolMutex);
        mBufferPool.push_back(std::move(buffer));
        return;
    }
    // A shorter buffer (a body's own copy, say) could never serve a long body, and kept among
    // the long ones it would take the place of one that could.
    if (buffer.size() < PooledBufferLength) return;
    std::lock_guard lock(mLargeBufferPoolMutex);
    // With ten long buffers already kept, this one is simply freed on return.
    if (mLargeBufferPool.size() < MaxLargeBuffers) mLargeBufferPool.push_back(std::move(buffer));
}

std::string ProtocolMessageDecoder::MakeSendFrame(std::int32_t messageID, std::uint8_t sequence, std::string_view body) {
    // The sequence byte sits between length and id, unlike in a received head. Id 10001 with
    // sequence 5 and an 8-byte body gives 00 08 05 00 00 27 11 and then the body, 15 bytes in all.
    const auto length = static_cast<std::uint16_t>(body.size());
    const auto id = static_cast<std::uint32_t>(messageID);
    std::string frame;
    frame.reserve(SendMessageHeadBytes + body.size());
    frame += static_cast<char>(length >> 8);
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(sequence);
    for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((id >> shift) & 0xFF);
    frame.append(body);
    return frame;
}

}  // namespace Qolibs

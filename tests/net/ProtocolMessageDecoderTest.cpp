#include "net/socket/ProtocolMessageDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "LoopbackPeer.h"
#include "engine/runtime/Debug.h"

namespace {

using Qolibs::ProtocolMessage;
using Qolibs::ProtocolMessageDecoder;
using qotest::LoopbackPeer;

struct Frame {
    std::int32_t id;
    std::string body;
};

std::string Body(std::size_t length, char seed) {
    std::string body(length, '\0');
    for (std::size_t i = 0; i < length; ++i) body[i] = static_cast<char>(seed + i * 7);
    return body;
}

// The frames a run of the stream holds: empty bodies, a head-only stream, a body over the pooled
// size, a negative id and the largest body the length field allows.
const std::vector<Frame>& StreamFrames() {
    static const std::vector<Frame> frames{
        {1001, Body(5, 'a')},   {7, ""},       {-2, Body(1, 'z')}, {0x01020304, Body(1025, 'q')},
        {42, ""},               {99, Body(300, 'm')}, {65535, Body(65535, 'x')}, {3, Body(8, 'k')},
    };
    return frames;
}

std::string Stream(const std::vector<Frame>& frames) {
    std::string stream;
    for (const Frame& frame : frames) stream += LoopbackPeer::ServerFrame(frame.id, frame.body);
    return stream;
}

void Append(ProtocolMessageDecoder& decoder, const std::string& bytes) {
    decoder.AppendDataBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Feeds the stream in chunks of the given sizes (the last size repeats) and collects every
// message as soon as it is whole.
std::vector<ProtocolMessage> Feed(ProtocolMessageDecoder& decoder, const std::string& stream,
                                  const std::vector<std::size_t>& chunks) {
    std::vector<ProtocolMessage> messages;
    std::size_t at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        const std::size_t size = chunks[std::min(i, chunks.size() - 1)];
        Append(decoder, stream.substr(at, size));
        at += size;
        ProtocolMessage message;
        while (decoder.TryGetMessage(message, false)) messages.push_back(message);
        EXPECT_EQ(message.mMessageID, 0);
        EXPECT_FALSE(message.mDataBuffer);
    }
    return messages;
}

void ExpectFrames(const std::vector<ProtocolMessage>& messages, const std::vector<Frame>& frames,
                  const std::string& label) {
    ASSERT_EQ(messages.size(), frames.size()) << label;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ProtocolMessage& m = messages[i];
        EXPECT_EQ(m.mMessageID, frames[i].id) << label << " frame " << i;
        if (frames[i].body.empty()) {
            EXPECT_FALSE(m.mDataBuffer) << label << " frame " << i;
            EXPECT_EQ(m.mDataLength, 0);
        } else {
            ASSERT_TRUE(m.mDataBuffer) << label << " frame " << i;
            ASSERT_EQ(m.mDataLength, static_cast<int>(frames[i].body.size()));
            EXPECT_GE(m.mDataBuffer->size(), frames[i].body.size());
            EXPECT_EQ(m.mDataBuffer->substr(0, frames[i].body.size()), frames[i].body) << label << " frame " << i;
        }
        EXPECT_FALSE(m.mDecodedLuaTable.IsValid());
    }
}

TEST(ProtocolMessageDecoderTest, CutsTheSameFramesHoweverTheStreamIsSplit) {
    const std::string stream = Stream(StreamFrames());
    struct Case {
        const char* label;
        int bufferLength;
        std::vector<std::size_t> chunks;
    };
    const Case cases[] = {
        {"all in one read", 65536, {stream.size()}},
        {"one byte per read", 65536, {1}},
        {"receive-sized reads", 65536, {1024}},
        {"odd reads into a tiny buffer", 16, {3, 5, 7, 11}},
        {"a frame longer than the first buffer", 64, {stream.size()}},
    };
    for (const Case& c : cases) {
        ProtocolMessageDecoder decoder(c.bufferLength);
        ExpectFrames(Feed(decoder, stream, c.chunks), StreamFrames(), c.label);
    }
}

TEST(ProtocolMessageDecoderTest, TwoReadsSplitAtEveryByteOfHeadAndBody) {
    const std::vector<Frame> frames{{513, Body(9, 'b')}, {-7, ""}, {8, Body(2, 'c')}};
    const std::string stream = Stream(frames);
    ProtocolMessageDecoder decoder(65536);
    for (std::size_t split = 1; split < stream.size(); ++split) {
        ExpectFrames(Feed(decoder, stream, {split, stream.size()}), frames, "split at " + std::to_string(split));
    }
}

TEST(ProtocolMessageDecoderTest, ParsesEachHeadOnceWhileItsBodyTrickles) {
    std::atomic<int> heads{0};
    const auto token = engine::Debug::logMessageReceivedThreaded().Subscribe(
        [&heads](const std::string& text, const std::string&, engine::LogType) {
            if (text.find("接收协议") != std::string::npos) ++heads;
        });
    ProtocolMessageDecoder decoder(65536);
    const std::vector<Frame> frames{{500, Body(40, 'h')}, {10001, Body(3, 'i')}, {501, ""}};
    const std::string stream = Stream(frames);
    std::vector<ProtocolMessage> messages;
    for (char byte : stream) {
        Append(decoder, std::string(1, byte));
        ProtocolMessage message;
        while (decoder.TryGetMessage(message, true)) messages.push_back(message);
    }
    engine::Debug::logMessageReceivedThreaded().Unsubscribe(token);
    ExpectFrames(messages, frames, "trickled");
    EXPECT_EQ(heads, 2);  // the keep-alive reply 10001 is not logged
}

TEST(ProtocolMessageDecoderTest, ClearingDropsBufferedBytesAndTheHalfParsedHead) {
    ProtocolMessageDecoder decoder(65536);
    ProtocolMessage message;
    Append(decoder, LoopbackPeer::ServerFrame(77, Body(20, 'o')).substr(0, 10));
    EXPECT_FALSE(decoder.TryGetMessage(message, false));  // head parsed, body waiting

    decoder.ClearDataBuffer();
    Append(decoder, LoopbackPeer::ServerFrame(78, "ab"));
    ASSERT_TRUE(decoder.TryGetMessage(message, false));
    EXPECT_EQ(message.mMessageID, 78);
    EXPECT_EQ(message.mDataBuffer->substr(0, 2), "ab");
}

TEST(ProtocolMessageDecoderTest, PoolSharesSmallBuffersAndReusesLongOnesThatFit) {
    ProtocolMessageDecoder decoder(64);
    std::string small = decoder.GetBytesFromPool(10);
    EXPECT_EQ(small.size(), 1024u);
    const char* smallData = small.data();
    decoder.ReturnBytesToPool(std::move(small));
    const std::string again = decoder.GetBytesFromPool(1024);
    EXPECT_EQ(again.data(), smallData);

    std::string large = decoder.GetBytesFromPool(5000);
    EXPECT_EQ(large.size(), 5000u);
    const char* largeData = large.data();
    decoder.ReturnBytesToPool(std::move(large));
    EXPECT_EQ(decoder.GetBytesFromPool(6000).size(), 6000u);  // too short to reuse
    const std::string fits = decoder.GetBytesFromPool(2000);
    EXPECT_EQ(fits.data(), largeData);
    EXPECT_EQ(fits.size(), 5000u);  // longer than the body it will carry
}

// Buffers shorter than the shared length (bodies copied out of their frame) are let go: kept
// among the long ones they would fill its places and push out a long buffer that could be reused.
TEST(ProtocolMessageDecoderTest, ShortBuffersTakeNoPlaceOfALongOne) {
    ProtocolMessageDecoder decoder(64);
    for (int i = 0; i < 12; ++i) decoder.ReturnBytesToPool(std::string(64, 'b'));
    decoder.ReturnBytesToPool(decoder.GetBytesFromPool(5000));
    EXPECT_EQ(decoder.GetBytesFromPool(2000).size(), 5000u);  // the long buffer, not a new one
}

TEST(ProtocolMessageDecoderTest, KeepsAtMostTenLongBuffers) {
    ProtocolMessageDecoder decoder(64);
    std::vector<std::string> buffers;
    std::vector<const char*> kept;
    for (int i = 0; i < 12; ++i) buffers.push_back(decoder.GetBytesFromPool(2000 + i));
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        if (i < 10) kept.push_back(buffers[i].data());
        decoder.ReturnBytesToPool(std::move(buffers[i]));
    }
    for (int i = 0; i < 10; ++i) {
        const std::string reused = decoder.GetBytesFromPool(1500);
        EXPECT_EQ(reused.data(), kept[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(decoder.GetBytesFromPool(1500).size(), 1500u);  // the pool is empty: a fresh one
}

TEST(ProtocolMessageDecoderTest, LaysOutTheClientFrameHead) {
    struct Case {
        std::int32_t id;
        std::uint8_t sequence;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {1, 0, "", std::string("\x00\x00\x00\x00\x00\x00\x01", 7)},
        {0x0A0B0C0D, 255, "12345678", std::string("\x00\x08\xFF\x0A\x0B\x0C\x0D", 7) + "12345678"},
        {-1, 7, std::string(300, 'p'), std::string("\x01\x2C\x07\xFF\xFF\xFF\xFF", 7) + std::string(300, 'p')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProtocolMessageDecoder::MakeSendFrame(c.id, c.sequence, c.body), c.expected) << c.id;
    }
}

}  // namespace

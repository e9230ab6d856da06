/*
 * Checks how clips store and wrap interleaved samples, and how microphone recordings fill a clip
 * as time passes. The microphone tests add a device with a chosen feed, start a recording and then
 * move a virtual clock by hand, so positions come out exact without waiting. Devices and the clock
 * mode are static state, which the fixture resets around each test. Virtual time must be on before
 * a recording starts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/runtime/Clock.h"

namespace {

using engine::AudioClip;
using engine::Microphone;
using engine::MicrophoneFeed;

TEST(AudioClipTest, DataWrapsPastTheEndAndIsGoneOnceUnloaded) {
    // Four samples of two channels make eight floats, and the length of 0.0005 s is 4 / 8000.
    // Offsets and sample counts are per channel, not per float.
    auto clip = AudioClip::Create("c", 4, 2, 8000, false);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    const std::vector<float> in = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(clip->SetData(in, 3));  // sample 3 holds 1, 2; then samples 0 and 1 hold 3 to 6
    std::vector<float> out(8);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    std::vector<float> twice(10);
    // Ten floats are five stereo samples. Reading from offset 3 visits samples 3, 0, 1, 2 and 3
    // again, so the pair 1, 2 appears at both ends.
    clip->GetData(twice, 3);
    EXPECT_EQ(twice, (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0, 1, 2}));

    clip->UnloadAudioData();
    EXPECT_FALSE(clip->loaded());
    EXPECT_FALSE(clip->SetData(in, 0));
    EXPECT_FALSE(clip->GetData(out, 0));
    EXPECT_EQ(clip->samples(), 4) << "the shape stays";
    EXPECT_THROW(AudioClip::Create("empty", 0, 1, 8000, false), std::invalid_argument);
}

class MicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MonotonicClock::UseVirtual(true);
        Microphone::ClearDevices();
    }
    void TearDown() override {
        Microphone::ClearDevices();
        engine::MonotonicClock::UseVirtual(false);
    }
};

TEST_F(MicrophoneTest, ARecordingFollowsTheClockAndEndsOnceFull) {
    Microphone::AddDevice("m", 8000, 8000, MicrophoneFeed::Generated({0.5f, 0.25f}));
    EXPECT_EQ(Microphone::devices(), std::vector<std::string>{"m"});
    EXPECT_EQ(Microphone::Start("other", false, 1, 8000), nullptr);
    EXPECT_EQ(Microphone::Start("m", false, 0, 8000), nullptr) << "below one second";
    auto clip = Microphone::Start("m", false, 1, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_EQ(Microphone::GetPosition("m"), 0);
    // Half a second at 8000 Hz puts the write position at 4000.
    engine::MonotonicClock::Advance(0.5);
    EXPECT_EQ(Microphone::GetPosition("m"), 4000);
    std::vector<float> heard(3);
    clip->GetData(heard, 0);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.25f, 0.0f})) << "silence past what the device hears";
    // The clock is now at 1.1 s, past the one-second clip, so the recording has ended by itself
    // and its position reads 0 again.
    engine::MonotonicClock::Advance(0.6);
    EXPECT_FALSE(Microphone::IsRecording("m"));
    EXPECT_EQ(Microphone::GetPosition("m"), 0);
}

TEST_F(MicrophoneTest, ALoopingRecordingWrapsAndAStalledDeviceNeverMoves) {
    // The feed holds 200 samples, two seconds at 100 Hz, so a third pass over the one-second clip
    // records silence.
    Microphone::AddDevice("loop", 100, 100, MicrophoneFeed::Generated(std::vector<float>(200, 0.1f)));
    Microphone::AddDevice("dead", 100, 100, MicrophoneFeed::Stalled());
    auto looped = Microphone::Start("loop", true, 1, 100);
    auto stalled = Microphone::Start("dead", false, 1, 100);
    // 2.3 s make 230 samples: two full passes and 30 more, hence position 30. The third pass has
    // overwritten indexes 0 to 29, while index 49 still holds the second.
    engine::MonotonicClock::Advance(2.3);
    EXPECT_EQ(Microphone::GetPosition("loop"), 30);
    EXPECT_TRUE(Microphone::IsRecording("loop"));
    std::vector<float> recent(1);
    looped->GetData(recent, 49);
    EXPECT_FLOAT_EQ(recent[0], 0.1f) << "the second pass wrote sample 149 there";
    looped->GetData(recent, 29);
    EXPECT_FLOAT_EQ(recent[0], 0.0f) << "the third pass wrote sample 229, past what the device hears";
    // A stalled device counts as recording although no samples arrive, even after the clip's full
    // second. Code that waits for the position to move needs its own time limit.
    EXPECT_EQ(Microphone::GetPosition("dead"), 0);
    EXPECT_TRUE(Microphone::IsRecording("dead"));
    Microphone::End("dead");
    EXPECT_FALSE(Microphone::IsRecording("dead"));
    int minFreq = -1;
    int maxFreq = -1;
    // Both outputs start at -1, so a call that left them alone would give -2 and fail the check.
    Microphone::GetDeviceCaps("none", minFreq, maxFreq);
    EXPECT_EQ(minFreq + maxFreq, 0);
}

}  // namespace

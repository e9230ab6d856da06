// Sources without a device: play heads, one-shots, pause and the player's per-frame step.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// A mono clip of `seconds` at 100 Hz.
std::shared_ptr<AudioClip> Clip(float seconds) {
    // At 100 Hz a sample lasts 0.01 s, so Clip(0.5f) has 50 samples. The cast drops any fraction
    // of a sample.
    return AudioClip::Create("clip", static_cast<int>(seconds * 100), 1, 100, false);
}

class AudioSourceTest : public SceneFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the object and its source are created.
        SceneFixture::SetUp();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, MainVoiceStopsAtTheClipsEndOrWrapsWhenLooping) {
    // Reaching the end exactly already counts as finished: a step of 1.0 on the one-second clip
    // stops the voice and puts its time back to 0. When looping, the excess carries over, so 1.25
    // gives 0.25.
    struct Case {
        bool loop;
        float step;
        bool playing;
        float time;
    } cases[] = {{false, 0.5f, true, 0.5f}, {false, 1.0f, false, 0.0f}, {false, 1.5f, false, 0.0f},
                 {true, 1.0f, true, 0.0f},  {true, 1.25f, true, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " step " << c.step);
        source->SetClip(Clip(1.0f));
        source->SetLoop(c.loop);
        source->Play();
        source->Advance(c.step);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source->time(), c.time);
    }
}

TEST_F(AudioSourceTest, OneShotsEndAfterTheirLengthAndStopEndsThemAll) {
    source->PlayOneShot(Clip(0.5f));
    source->PlayOneShot(Clip(1.0f));
    source->Advance(0.5f);
    EXPECT_EQ(source->oneShotCount(), 1);
    // No clip is set on the source at this point, so isPlaying is true because of the remaining
    // one-shot alone.
    EXPECT_TRUE(source->isPlaying());
    // The second one-shot has now played 0.99 s of its 1.0 s; the next step of 0.01 completes it.
    source->Advance(0.49f);
    EXPECT_TRUE(source->isPlaying());
    source->Advance(0.01f);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(Clip(1.0f));
    source->SetClip(Clip(1.0f));
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    // A null clip is accepted and starts no voice.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilUnPause) {
    source->SetClip(Clip(1.0f));
    source->Play();
    source->PlayOneShot(Clip(0.2f));
    source->Pause();
    // The step is longer than the 0.2 s one-shot, so the voice still counted after UnPause shows
    // that paused time is not charged to it.
    source->Advance(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->UnPause();
    EXPECT_EQ(source->oneShotCount(), 1);
    // Both voices move again: 0.25 s outlasts the one-shot, while the main voice carries on from
    // 0.
    source->Advance(0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndTimeStayInRange) {
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetTime(3.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);  // no clip
    source->SetClip(Clip(2.0f));
    // The time is clamped to the clip's length of 2 s, not wrapped.
    source->SetTime(3.0f);
    EXPECT_FLOAT_EQ(source->time(), 2.0f);
}

TEST_F(AudioSourceTest, FramesAdvanceLiveEnabledSourcesByUnscaledTime) {
    // Both sources sit on one GameObject, so the difference at the end comes from the component's
    // own enabled flag.
    AudioSource* disabled = source->gameObject()->AddComponent<AudioSource>();
    for (AudioSource* s : {source, disabled}) {
        s->SetClip(Clip(10.0f));
        s->Play();
    }
    disabled->SetEnabled(false);
    // Scaled time now stands still, so whatever the source advances comes from unscaled time.
    Time::SetTimeScale(0);
    // Six frames move the play head by 0.1 s, which makes a frame 1/60 s. The 10 s clip cannot end
    // within them.
    RunFrames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(disabled->time(), 0.0f);
}

}  // namespace
}  // namespace engine::testing

// The audio manager in fixed-step frames: music cross-fades, one-shots with their finish timers,
// PCM voice, mixer snapshots and the single installed instance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "scene/audio/AudioManager.h"
#include "scene/audio/AudioMixerMono.h"
#include "support/ToolRun.h"

namespace {

using engine::AudioSource;
using engine::Weak;
using engine::testing::LogRecorder;
using Qolibs::AudioManager;
using Qolibs::ResMgr;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Length of one fixed step in seconds. Frame counts below follow from it: a clip of 0.5 s lasts 30
// frames and a fade of 2 s lasts 120.
constexpr float kFrame = 1.0f / 60;

// Runs an installed AudioManager against a fake loader with a few short clips. Tests start sounds,
// advance whole frames and then read the manager's channels and lists directly, while finish
// callbacks made by Note collect in finished with their frame number.
class AudioManagerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (const auto& [path, seconds] : std::vector<std::pair<std::string, float>>{
                 {"bgm/a.wav", 10}, {"bgm/b.wav", 10}, {"sfx/boom.wav", 1}, {"sfx/hit.wav", 0.5f}, {"cv/hello.wav", 1}}) {
            // The clips have 100 samples per second, so the sample count is the seconds times 100:
            // "sfx/hit.wav" gets 50 samples and lasts half a second.
            loader->assets[path] = engine::AudioClip::Create(path, static_cast<int>(seconds * 100), 1, 100, false);
        }
        ResMgr::Ins()->SetLoader(loader);
        mgr = engine::GameObject::Create("[LAUNCH]")->AddComponent<AudioManager>();
        AudioManager::SetupInstance(mgr);
        RunFrames(1);  // started, with a frame time of 1/60 s from here on
    }
    // The resource manager and FadeTime are shared by the whole process, so both are put back for
    // the next test. The cache is cleared while the loader that filled it is still set. The frame
    // counts in the fade tests rely on a FadeTime of 2 seconds.
    void TearDown() override {
        ResMgr::Ins()->Clear(true, true);
        ResMgr::Ins()->SetLoader(nullptr);
        AudioManager::FadeTime = 2.0f;
        SceneFixture::TearDown();
    }

    // Ask again after each PlayMusic: a new track gets a new source, and a pointer fetched earlier
    // then means the track that is fading out.
    AudioSource* Music() const { return mgr->mBgmChannel.Source.get(); }
    // The list does not exist until a first timer needs it, so a null list counts as no timers.
    std::size_t Timers() const { return mgr->mReleaseEffectList ? mgr->mReleaseEffectList->size() : 0; }
    // Each finish callback's path and the frame it came in.
    Qolibs::AudioChannel::FinishCall Note() {
        // The callback holds a pointer to the fixture, so it must not run after the fixture is
        // gone.
        return [this](const std::string& path) { finished.emplace_back(path, engine::Time::frameCount()); };
    }

    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    AudioManager* mgr = nullptr;
    // In the order the callbacks came, which the tests use to tell which sound finished first.
    std::vector<std::pair<std::string, long>> finished;
};

TEST_F(AudioManagerTest, ANewTrackFadesInOverTwoSecondsWhileTheOldOneFadesOutAndGoes) {
    mgr->PlayMusic("bgm/a.wav");
    AudioSource* first = Music();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop());
    EXPECT_FLOAT_EQ(first->volume(), 0);
    // Each step of 30 frames is half a second, a quarter of the 2-second fade, so the volume
    // climbs by 0.25.
    for (const float expected : {0.25f, 0.5f, 0.75f}) {
        RunFrames(30);
        EXPECT_NEAR(first->volume(), expected, 1e-4f);
    }
    // With the 90 frames above this makes 130, past the 120 the fade needs, so the track is at
    // full volume before the next one starts.
    RunFrames(40);
    // The fade-out is measured against this value and not against an assumed 1.
    const float start = first->volume();
    EXPECT_NEAR(start, 1.0f, 0.01f);

    mgr->PlayMusic("bgm/b.wav");
    AudioSource* second = Music();
    ASSERT_NE(second, first);
    EXPECT_THAT(*mgr->mMusicFadeOutList, ElementsAre(Weak<AudioSource>(first)));
    // The weak reference turns false once the source is destroyed. The raw pointer first must not
    // be used after that.
    const Weak<AudioSource> old(first);
    RunFrames(60);
    EXPECT_NEAR(first->volume(), start * 0.5f, 1e-3f);
    EXPECT_NEAR(second->volume(), 0.5f, 1e-3f);
    // 119 frames since the switch, one short of the full fade. The next two frames go past its
    // end, so the source has to vanish between the two checks.
    RunFrames(59);
    EXPECT_TRUE(old) << "still fading";
    RunFrames(2);
    EXPECT_FALSE(old) << "destroyed once the fade ended";
    EXPECT_TRUE(mgr->mMusicFadeOutList->empty());
}

TEST_F(AudioManagerTest, LoweringTheMusicVolumeDropsTheFadingTrackAtOnceAndShortensItsFade) {
    mgr->PlayMusic("bgm/a.wav");
    // 130 frames complete the fade-in, so the fade-out below starts from the full volume.
    RunFrames(130);
    AudioSource* first = Music();
    const float start = first->volume();
    mgr->PlayMusic("bgm/b.wav");
    const Weak<AudioSource> old(first);
    // 30 of 120 frames take a quarter off the volume, which leaves 0.75 of the start. That is
    // above the 0.25 set next, so the new limit really cuts in.
    RunFrames(30);
    EXPECT_NEAR(first->volume(), start * 0.75f, 1e-3f);
    mgr->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f) << "the playing track takes the volume at once";
    // The playing source changes inside SetMusicVolume, but the fading one is checked after the
    // next frame, in which its fade is updated.
    RunFrames(1);
    EXPECT_FLOAT_EQ(first->volume(), 0.25f);
    // From 0.25 of its start the linear fade has a quarter of FadeTime (30 frames) left.
    RunFrames(28);
    // 29 frames after the change, just inside the 30 that remain. The four frames that follow pass
    // the end, long before the 120 of the original fade.
    EXPECT_TRUE(old);
    EXPECT_LT(first->volume(), 0.25f);
    RunFrames(4);
    EXPECT_FALSE(old);
}

TEST_F(AudioManagerTest, TheSameTrackTwiceDoesNothingButAfterStopMusicItRestarts) {
    mgr->PlayMusic("bgm/a.wav");
    AudioSource* first = Music();
    RunFrames(10);
    mgr->PlayMusic("bgm/a.wav");
    EXPECT_EQ(Music(), first);
    // The list is created when a first track has to fade out, so a null list proves that the
    // repeated call replaced nothing.
    EXPECT_FALSE(mgr->mMusicFadeOutList);

    mgr->StopMusic();
    EXPECT_FALSE(mgr->mBgmChannel.Enable);
    EXPECT_FALSE(first->isPlaying());
    mgr->PauseMusic();  // a stopped channel ignores these
    mgr->UnPauseMusic();
    // The path equals the one the channel still knows, but the channel is disabled, so the request
    // counts as new. It gets a fresh source, and the stopped one goes through the fade-out list
    // like any replaced track.
    mgr->PlayMusic("bgm/a.wav");
    EXPECT_TRUE(mgr->mBgmChannel.Enable);
    ASSERT_NE(Music(), first);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_THAT(*mgr->mMusicFadeOutList, ElementsAre(Weak<AudioSource>(first)));

    const Weak<AudioSource> stopped(first);
    // Two frames more than the 120 of a full fade.
    RunFrames(122);
    EXPECT_FALSE(stopped) << "the stopped source faded out and went";

    // StopMusic destroys what still fades out.
    AudioSource* second = Music();
    mgr->PlayMusic("bgm/b.wav");
    const Weak<AudioSource> fading(second);
    // Ten frames into the fade the old source would still have 110 to go, so its disappearance
    // below comes from StopMusic and not from the fade ending.
    RunFrames(10);
    mgr->StopMusic();
    RunFrames(1);
    EXPECT_FALSE(fading);
    EXPECT_TRUE(mgr->mMusicFadeOutList->empty());
    // The channel keeps the source of "bgm/b.wav" after the stop, so it can still be read here.
    EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(AudioManagerTest, PauseMusicHoldsTheTrackUntilUnPause) {
    mgr->PlayMusic("bgm/a.wav");
    RunFrames(6);
    mgr->PauseMusic();
    // Read after the pause, so the test does not depend on the exact position reached by then.
    const float at = Music()->time();
    RunFrames(6);
    EXPECT_FLOAT_EQ(Music()->time(), at);
    mgr->UnPauseMusic();
    RunFrames(6);
    // Six frames of 1/60 s advance the track by 0.1 s. The paused frames must not be made up for.
    EXPECT_NEAR(Music()->time(), at + 0.1f, 1e-4f);
}

TEST_F(AudioManagerTest, MissingClipsLogTheirPathAndStartNothing) {
    LogRecorder log;
    mgr->PlayMusic("bgm/none.wav");
    mgr->PlayEffect("sfx/none.wav", Note());
    mgr->PlayCv("cv/none.wav", Note());
    // The voice channel reports a missing clip with the same "effect file" wording as the effect
    // channel, so the path is what tells them apart.
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ElementsAre(HasSubstr("music file [bgm/none.wav] is null"), HasSubstr("effect file [sfx/none.wav] is null"),
                            HasSubstr("effect file [cv/none.wav] is null")));
    ASSERT_NE(Music(), nullptr) << "the new, empty source stays the channel's source";
    EXPECT_EQ(Music()->clip(), nullptr);
    EXPECT_EQ(mgr->mBgmChannel.Path, "bgm/none.wav");
    // Without a clip there is no length to wait for, so no timer is added and the finish callback
    // is never due.
    EXPECT_EQ(Timers(), 0u);
    // An empty path is ignored before it reaches the channel, which therefore still holds the path
    // of the previous call.
    mgr->PlayEffect("", Note());
    EXPECT_EQ(mgr->mEffectChannel.Path, "sfx/none.wav");
}

TEST_F(AudioManagerTest, ASecondEffectCutsTheFirstAndBothCallBackAfterTheirOwnLengths) {
    const long start = engine::Time::frameCount();
    mgr->PlayEffect("sfx/boom.wav", Note());
    AudioSource* source = mgr->mEffectChannel.Source.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->oneShotCount(), 1);
    RunFrames(15);
    mgr->PlayEffect("sfx/hit.wav", Note());
    // Unlike music, effects reuse one source: the new one-shot replaces the old one on it and no
    // cross-fade takes place.
    EXPECT_EQ(mgr->mEffectChannel.Source.get(), source);
    EXPECT_EQ(source->oneShotCount(), 1) << "the first one-shot was cut";
    // Cutting the sound does not cancel its timer, so both callbacks are still pending.
    EXPECT_EQ(Timers(), 2u);
    RunFrames(50);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].first, "sfx/hit.wav");
    // "sfx/hit.wav" starts 15 frames in and lasts 30, so it ends at frame 45, before
    // "sfx/boom.wav" with its 60 frames from the start. One frame of tolerance covers rounding in
    // the countdown.
    EXPECT_NEAR(finished[0].second - start, 45, 1);
    EXPECT_EQ(finished[1].first, "sfx/boom.wav");
    EXPECT_NEAR(finished[1].second - start, 60, 1);
    EXPECT_EQ(Timers(), 0u);
}

TEST_F(AudioManagerTest, StoppingAChannelKeepsItsTimerAndTheVoiceChannelIsItsOwn) {
    mgr->PlayCv("cv/hello.wav", Note());
    mgr->PlayEffect("sfx/hit.wav", Note());
    mgr->StopCv();
    EXPECT_FALSE(mgr->mCvChannel.Enable);
    EXPECT_FALSE(mgr->mCvChannel.Source->isPlaying());
    EXPECT_TRUE(mgr->mEffectChannel.Source->isPlaying());
    mgr->StopEffect();
    // The voice clip lasts 60 frames and the effect 30, so 61 frames see both timers out. The
    // voice callback comes second although its sound was stopped first.
    RunFrames(61);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].first, "cv/hello.wav");
}

TEST_F(AudioManagerTest, AFinishCallbackThatStartsAnEffectHasItsTimerCountedInTheSamePass) {
    mgr->PlayEffect("sfx/hit.wav", [this](const std::string&) { mgr->PlayEffect("sfx/boom.wav", Note()); });
    int frames = 0;
    // Runs until the callback's new timer heads the list. front() needs a list that is not empty,
    // which holds because the callback adds its timer in the pass that drops the expired one. The
    // limit of 40 frames ends the loop if the callback never comes.
    while (frames < 40 && mgr->mReleaseEffectList->front()->Path != "sfx/boom.wav") {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    // The expired timer is gone and the one added by the callback is left.
    ASSERT_EQ(Timers(), 1u);
    // Added during the pass in which the first timer ran out, and already counted down in it.
    EXPECT_NEAR(mgr->mReleaseEffectList->front()->Time, 1.0f - kFrame, 1e-5f);
}

TEST_F(AudioManagerTest, ClearAllCallsNothingAndReleasesOnlyTheTimersMarkedForIt) {
    ResMgr::Ins()->Load("sfx/boom.wav");  // held by the cache, not marked for release
    mgr->AddFinishTimer("sfx/boom.wav", 1, Note());
    // This timer is left unmarked. Its clip is loaded below all the same, so that the cache has an
    // entry to compare with the marked one.
    mgr->AddFinishTimer("bgm/a.wav", 1, Note());
    ResMgr::Ins()->Load("bgm/a.wav");
    // Timers are kept in the order they were added, so the front one belongs to "sfx/boom.wav".
    mgr->mReleaseEffectList->front()->IsNeedUnLoad = true;
    mgr->ClearAll();
    EXPECT_EQ(Timers(), 0u);
    // Longer than the one second of both timers: a callback that survived ClearAll would have run
    // by now.
    RunFrames(70);
    EXPECT_TRUE(finished.empty());
    // mUnloading tells the entries apart: the clip of the marked timer has been released, that of
    // the unmarked one has not.
    EXPECT_TRUE(ResMgr::Ins()->FindEntry("sfx/boom.wav")->mUnloading);
    EXPECT_FALSE(ResMgr::Ins()->FindEntry("bgm/a.wav")->mUnloading);
}

// A first callback that clears every timer, or that throws, ends the pass: the second timer of
// the same frame is not called in it. The expired first timer is gone either way; after a throw
// the second one is still there and runs out in the next frame.
TEST_F(AudioManagerTest, AFinishCallbackThatClearsAllOrThrowsEndsThePassAndRunsOnce) {
    struct Case {
        const char* name;
        bool throws;
    } cases[] = {{"ClearAll", false}, {"throw", true}};
    // Both cases use the same manager, so each must end with no timers left. The last check of the
    // loop makes sure of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        // 0.01 s is shorter than a frame, so both timers run out in the same pass and the order of
        // the list decides which is called first.
        mgr->AddFinishTimer("one", 0.01f, [&](const std::string&) {
            // Counted before the throw, so a failed call is counted too.
            ++calls;
            if (c.throws) throw std::runtime_error("callback failed");
            mgr->ClearAll();
        });
        mgr->AddFinishTimer("two", 0.01f, [&](const std::string&) { ++calls; });
        LogRecorder log;
        RunFrames(1);
        EXPECT_EQ(calls, 1);
        // The exception does not reach the test: it is caught on the way and shows up as one
        // logged exception.
        EXPECT_EQ(log.Count(engine::LogType::Exception), c.throws ? 1u : 0u);
        EXPECT_EQ(Timers(), c.throws ? 1u : 0u);
        RunFrames(3);
        // After ClearAll nothing is left to call. After the throw the second timer brings the
        // count to 2, and the failed callback is not tried again.
        EXPECT_EQ(calls, c.throws ? 2 : 1);
        EXPECT_EQ(Timers(), 0u);
    }
}

TEST_F(AudioManagerTest, ChannelVolumesReachTheirCurrentSources) {
    mgr->PlayEffect("sfx/hit.wav");
    mgr->SetEffcetVolume(0.4f);
    EXPECT_FLOAT_EQ(mgr->mEffectChannel.Source->volume(), 0.4f);
    // No voice has been played yet, so there is no source to change. The channel must keep the
    // value and hand it to the source that PlayCv makes.
    mgr->SetCvVolume(0.3f);
    mgr->PlayCv("cv/hello.wav");
    EXPECT_FLOAT_EQ(mgr->mCvChannel.Source->volume(), 0.3f) << "a new source takes the channel volume";
    // Neither PCM nor music has been played in this test, so these two setters must also work
    // without a source.
    mgr->SetPcmVolume(0.2f);
    mgr->SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(mgr->PcmVolume(), 0.2f);
    EXPECT_FLOAT_EQ(mgr->MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(mgr->EffcetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(mgr->CvVolume(), 0.3f);
}

// Adds a real PCM file to the manager's fixture. It needs the sox and soxi programs, and the
// assertions in SetUp fail the test if sox cannot make the files.
class AudioManagerPcmTest : public AudioManagerTest {
protected:
    // Half a second of 16-bit mono PCM, made by sox; its length as soxi reads the WAV it came from.
    void SetUp() override {
        AudioManagerTest::SetUp();
        const std::string wav = dir.File("voice.wav");
        ASSERT_EQ(qotest::Shell("sox -n -r 8000 -b 16 -c 1 " + wav + " synth 0.5 sine 300").status, 0);
        // The expected length is measured and not written down as 0.5, so the tests compare the
        // manager with an independent tool.
        seconds = std::stod(qotest::Shell("soxi -D " + wav).output);
        pcm = dir.File("voice.pcm");
        // The raw output has no header, only samples, so the file itself does not say its rate and
        // PlayPcm has to be told.
        ASSERT_EQ(qotest::Shell("sox " + wav + " -t raw -e signed -b 16 " + pcm).status, 0);
    }

    qotest::TempDir dir;
    std::string pcm;
    double seconds = 0;
};

TEST_F(AudioManagerPcmTest, APcmFilePlaysForItsLengthAndCallsBackWithItsPath) {
    const long start = engine::Time::frameCount();
    mgr->PlayPcm(pcm, "8000", Note());
    ASSERT_EQ(Timers(), 1u);
    EXPECT_NEAR(mgr->mReleaseEffectList->front()->Time, seconds, 1e-4);
    EXPECT_TRUE(mgr->mPcmChannel.Source->isPlaying());
    EXPECT_EQ(mgr->mPcmChannel.Path, pcm);
    // Half a second is 30 frames, and one more lets the timer run out.
    RunFrames(31);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, pcm);
    EXPECT_NEAR(finished[0].second - start, seconds * 60, 1);
    EXPECT_FALSE(mgr->mPcmChannel.Source->isPlaying());

    // Twice the rate, half the length.
    mgr->PlayPcm(pcm, "16000", Note());
    // The file holds 4000 samples: 0.5 s at 8000 per second, but 0.25 s when read at 16000.
    EXPECT_NEAR(mgr->mReleaseEffectList->front()->Time, seconds / 2, 1e-4);
}

TEST_F(AudioManagerPcmTest, FrequenciesThatAreNoDecimalIntegerRaiseAndThoseOfZeroOrLessPlayNothing) {
    // The parsing is strict: a unit suffix, a hexadecimal prefix, a leading space, an empty text
    // and a number too large for 32 bits all raise. Zero and negative numbers do parse and are
    // turned down later without an exception.
    struct Case {
        const char* frequency;
        bool raises;
    } cases[] = {{"8k", true},  {"", true},      {"0x1F40", true}, {" 8000", true}, {"99999999999", true},
                 {"0", false},  {"-8000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Stops the channel before each case, so that the Enable check below speaks for this call
        // and not for an earlier one.
        mgr->StopPcm();
        if (c.raises) {
            EXPECT_ANY_THROW(mgr->PlayPcm(pcm, c.frequency, Note()));
        } else {
            mgr->PlayPcm(pcm, c.frequency, Note());
        }
        EXPECT_TRUE(mgr->mPcmChannel.Enable) << "the channel is enabled all the same";
        EXPECT_EQ(Timers(), 0u);
        // The source may not exist at all when every call so far has failed, so it is tested
        // before it is asked.
        EXPECT_FALSE(mgr->mPcmChannel.Source && mgr->mPcmChannel.Source->isPlaying());
    }
    // A leading plus sign is accepted. The timer this call adds is the one still counted after the
    // missing file below.
    mgr->PlayPcm(pcm, "+8000", Note());
    EXPECT_EQ(Timers(), 1u);
    LogRecorder log;
    mgr->PlayPcm(dir.File("missing.pcm"), "8000", Note());
    EXPECT_EQ(Timers(), 1u) << "a file without a clip is silent here";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(AudioManagerTest, MixerSnapshotsSwitchWithWeightsOverATenthOfASecond) {
    auto mixer = std::make_shared<engine::AudioMixer>("m", std::vector<std::string>{"Calm", "Battle", "Night"});
    auto* mono = engine::GameObject::Create("GameLaunch")->AddComponent<Qolibs::AudioMixerMono>();
    mono->Mixer = mixer;
    // Both early calls must return without a transition: first the manager has no AudioMixerMono,
    // then it has one whose snapshot list is null.
    mgr->ChangeMixerSnapshot(0);  // no mixer switch yet
    mgr->SetMixerMono(mono);
    mgr->ChangeMixerSnapshot(0);  // no snapshot list yet
    EXPECT_TRUE(mixer->transitions().empty());

    mono->SnapshotLst = mixer->snapshots();
    mgr->ChangeMixerSnapshot(1);
    ASSERT_EQ(mixer->transitions().size(), 1u);
    EXPECT_EQ(mixer->lastTransition()->snapshots, (std::vector<std::string>{"Calm", "Battle", "Night"}));
    // All snapshots take part in the transition. The chosen index gets weight 1 and the others 0,
    // so index 1 of three gives 0, 1, 0.
    EXPECT_EQ(mixer->lastTransition()->weights, (std::vector<float>{0, 1, 0}));
    EXPECT_FLOAT_EQ(mixer->lastTransition()->timeToReach, 0.1f);

    // One past the last index and one before the first: neither may start a transition.
    for (const int index : {3, -1}) mgr->ChangeMixerSnapshot(index);
    (*mono->SnapshotLst)[2] = nullptr;
    mgr->ChangeMixerSnapshot(2);
    // Still the one transition from index 1, so the null entry was passed over as well.
    EXPECT_EQ(mixer->transitions().size(), 1u);
}

TEST_F(AudioManagerTest, OneInstanceIsInstalledAndNoneReadsAsNotSetUp) {
    LogRecorder log;
    AudioManager* second = engine::GameObject::Create("other")->AddComponent<AudioManager>();
    // SetUp has already installed mgr, so this second call logs an error and leaves the first
    // instance in place.
    AudioManager::SetupInstance(second);
    EXPECT_EQ(AudioManager::Instance(), mgr);
    // From here on mgr points to a destroyed component. TearDown does not use it.
    engine::Object::DestroyImmediate(mgr->gameObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ElementsAre(HasSubstr("ins is setup already !"),
                            HasSubstr("AudioManager instance is not setup ! please setup first !")));
}

}  // namespace

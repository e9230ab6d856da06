// The mixer's snapshots and its recorded transitions, made in code and read from a bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

TEST(AudioMixerTest, TransitionsAreRecordedInOrderWithTheirSnapshotsWeightsAndTime) {
    AudioMixer mixer("m", {"Calm", "Battle"});
    EXPECT_FALSE(mixer.lastTransition());
    // Weights pair with snapshots by index: here "Calm" gets 0 and "Battle" gets 1. A zero weight
    // is recorded like the others.
    mixer.TransitionToSnapshots(mixer.snapshots(), {0, 1}, 0.1f);
    mixer.TransitionToSnapshots({mixer.FindSnapshot("Calm")}, {1}, 2.0f);
    ASSERT_EQ(mixer.transitions().size(), 2u);
    // The record holds snapshot names, not the snapshot objects that were passed in.
    EXPECT_EQ(mixer.transitions()[0].snapshots, (std::vector<std::string>{"Calm", "Battle"}));
    EXPECT_EQ(mixer.transitions()[0].weights, (std::vector<float>{0, 1}));
    EXPECT_FLOAT_EQ(mixer.transitions()[0].timeToReach, 0.1f);
    EXPECT_EQ(mixer.lastTransition()->snapshots, (std::vector<std::string>{"Calm"}));
    // An unknown name gives a null result, and passing a null snapshot on to TransitionToSnapshots
    // throws, so callers must check it first.
    EXPECT_FALSE(mixer.FindSnapshot("Missing"));
}

TEST(AudioMixerTest, RefusesBadSnapshotsAndRecordsNothingThen) {
    // Names identify snapshots within a mixer, so duplicates and empty names are refused at
    // construction.
    EXPECT_THROW(AudioMixer("m", {"A", "A"}), std::invalid_argument);
    EXPECT_THROW(AudioMixer("m", {""}), std::invalid_argument);
    AudioMixer mixer("m", {"A"});
    // This mixer has a snapshot of the same name, so the refusal below shows that a snapshot must
    // belong to the mixer itself; a matching name is not enough.
    AudioMixer other("o", {"A"});
    EXPECT_THROW(mixer.TransitionToSnapshots(other.snapshots(), {1}, 0.1f), std::invalid_argument);
    EXPECT_THROW(mixer.TransitionToSnapshots(mixer.snapshots(), {1, 0}, 0.1f), std::invalid_argument);
    EXPECT_THROW(mixer.TransitionToSnapshots({nullptr}, {1}, 0.1f), std::invalid_argument);
    // Each refused call threw before adding a record, so a caught exception leaves the history as
    // it was.
    EXPECT_TRUE(mixer.transitions().empty());
}

TEST(AudioMixerTest, BundleMixerAssetsReadTheirSnapshotsAndBrokenOnesAreMissing) {
    TempDir dir;
    const auto path = dir.path() / "audio.k";
    // The stream is a temporary that closes at the end of this statement, so the whole bundle is
    // on disk before LoadFromFile opens it.
    std::ofstream(path, std::ios::binary) << BundleFormat::Write(
        {{"main.mixer", AssetKindOfFile("main.mixer"), R"({"snapshots": ["Snapshot", "Night"]})"},
         {"broken.mixer", AssetKind::Mixer, R"({"snapshot": []})"}});
    auto bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(bundle);
    auto mixer = bundle->LoadAsset<AudioMixer>("main.mixer");
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->snapshots().size(), 2u);
    EXPECT_EQ(mixer->snapshots()[1]->name(), "Night");
    // The back pointer must name this very mixer, since transitions refuse snapshots of another
    // one.
    EXPECT_EQ(mixer->snapshots()[1]->audioMixer(), mixer.get());
    LogRecorder log;
    // This asset has the key "snapshot" where the working one has "snapshots". The failure shows
    // up as a null asset and one logged error, not as an exception that reaches the caller.
    EXPECT_FALSE(bundle->LoadAsset<AudioMixer>("broken.mixer"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace engine::testing

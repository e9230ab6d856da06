#pragma once
// An audio mixer reduced to what the system switches: named snapshots and weighted transitions
// between them. With no sound device a transition changes nothing audible; each one is recorded
// (the last and the whole history), so that tests read what was asked. A mixer comes from a
// ".mixer" JSON asset ({"snapshots": ["Snapshot", ...]}) or is made in code. It owns its
// snapshots, which point back at it. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioMixer;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, AudioMixer* mixer) : mName(std::move(name)), mMixer(mixer) {}
    const std::string& name() const { return mName; }
    AudioMixer* audioMixer() const { return mMixer; }

private:
    std::string mName;
    AudioMixer* mMixer;
};

class AudioMixer final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Mixer;

    struct Transition {
        std::vector<std::string> snapshots;
        std::vector<float> weights;
        float timeToReach = 0;
    };

    // Snapshot names must be unique and not empty; throws std::invalid_argument otherwise.
    AudioMixer(std::string name, const std::vector<std::string>& snapshotNames);
    // Throws (nlohmann::json's errors or std::invalid_argument) on a broken file.
    static std::shared_ptr<AudioMixer> FromJson(const std::string& name, const std::string& json);

    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return mSnapshots; }
    // nullptr for an unknown name.
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;

    // Every snapshot must be one of this mixer's and there must be one weight per snapshot;
    // throws std::invalid_argument otherwise, recording nothing.
    void TransitionToSnapshots(const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
                               const std::vector<float>& weights, float timeToReach);

    std::optional<Transition> lastTransition() const;
    const std::vector<Transition>& transitions() const { return mTransitions; }

private:
    std::vector<std::shared_ptr<AudioMixerSnapshot>> mSnapshots;
    std::vector<Transition> mTransitions;
};

}  // namespace engine

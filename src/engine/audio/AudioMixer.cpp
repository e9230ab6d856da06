/*
 * Builds a mixer from a list of snapshot names and keeps a history of the transitions asked of it.
 * Both the constructor and TransitionToSnapshots check their input and throw, so a mixer that
 * exists has unique, named snapshots and its history holds valid requests.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& snapshotNames)
    : Asset(std::move(name), Kind) {
    for (const std::string& snapshot : snapshotNames) {
        if (snapshot.empty()) throw std::invalid_argument("audio mixer " + this->name() + ": a snapshot has no name");
        // Searches the snapshots added so far, so the second of two equal names is the one that
        // throws.
        if (FindSnapshot(snapshot)) {
            throw std::invalid_argument("audio mixer " + this->name() + ": snapshot " + snapshot + " is named twice");
        }
        // The snapshot gets a plain pointer back, which does not keep the mixer alive.
        mSnapshots.push_back(std::make_shared<AudioMixerSnapshot>(snapshot, this));
    }
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& name, const std::string& json) {
    const nlohmann::json tree = nlohmann::json::parse(json);
    return std::make_shared<AudioMixer>(name, tree.at("snapshots").get<std::vector<std::string>>());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    const auto found = std::ranges::find_if(mSnapshots, [&](const auto& snapshot) { return snapshot->name() == name; });
    return found == mSnapshots.end() ? nullptr : *found;
}

void AudioMixer::TransitionToSnapshots(const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
                                       const std::vector<float>& weights, float timeToReach) {
    if (snapshots.size() != weights.size()) {
        throw std::invalid_argument("audio mixer " + name() + ": one weight per snapshot is needed");
    }
    // The record is filled aside and appended after the last check, so a throw halfway leaves the
    // history as it was. It stores names rather than pointers, and therefore keeps no snapshot
    // alive.
    Transition transition{{}, weights, timeToReach};
    for (const auto& snapshot : snapshots) {
        if (!snapshot || snapshot->audioMixer() != this) {
            throw std::invalid_argument("audio mixer " + name() + ": a snapshot of another mixer or none");
        }
        transition.snapshots.push_back(snapshot->name());
    }
    mTransitions.push_back(std::move(transition));
}

std::optional<AudioMixer::Transition> AudioMixer::lastTransition() const {
    if (mTransitions.empty()) return std::nullopt;
    return mTransitions.back();
}

}  // namespace engine

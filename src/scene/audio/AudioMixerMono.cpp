/*
 * Moves an audio mixer to one snapshot of a list by giving it the whole weight, and names the two
 * flags that templates carry.
 */
#include "scene/audio/AudioMixerMono.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

void AudioMixerMono::ChangeSnapshot(int index) {
    if (!Mixer || !SnapshotLst || index < 0 || index >= static_cast<int>(SnapshotLst->size())) return;
    if (!(*SnapshotLst)[static_cast<std::size_t>(index)]) return;
    // Weights pair with snapshots by position: with three snapshots, index 1 gives 0, 1, 0.
    std::vector<float> weights(SnapshotLst->size(), 0.0f);
    weights[static_cast<std::size_t>(index)] = 1.0f;
    Mixer->TransitionToSnapshots(*SnapshotLst, weights, 0.1f);
}

const engine::FieldTable<AudioMixerMono>& AudioMixerMono::Fields() {
    static const auto table = engine::FieldTable<AudioMixerMono>()
                                  .Value("IsOn", &AudioMixerMono::IsOn)
                                  .Value("LastIsOn", &AudioMixerMono::LastIsOn);
    return table;
}

}  // namespace Qolibs

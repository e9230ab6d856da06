#pragma once
// The mixer switch on a scene object: the mixer and the list of its snapshots that the scripts
// switch between by index. Its values are set on the object (the launch scene sets them from the
// settings); IsOn and LastIsOn are flags that nothing here reads. Main thread.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class AudioMixerMono final : public engine::MonoBehaviour {
public:
    bool IsOn = false;
    bool LastIsOn = false;
    std::shared_ptr<engine::AudioMixer> Mixer;
    // None until set; an entry may be missing (nullptr).
    std::optional<std::vector<std::shared_ptr<engine::AudioMixerSnapshot>>> SnapshotLst;

    // A 0.1 s transition to every listed snapshot, weight 1 for the one at the index and 0 for
    // the others; nothing without a mixer or a list, for an index outside the list or a missing
    // snapshot there.
    void ChangeSnapshot(int index);

    // Templates carry the flags only: the mixer is content that the scene hands over in code.
    static const engine::FieldTable<AudioMixerMono>& Fields();
};

}  // namespace Qolibs

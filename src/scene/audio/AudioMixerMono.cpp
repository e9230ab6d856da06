#include "scene/audio/AudioMixerMono.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void AudioMixerMono::ChangeSnapshot(int index) {
    if (!Mixer || !SnapshotLst || index < 0 || index >= static_cast<int>(SnapshotLst->size())) return;
    if (!(*SnapshotLst)[static_cast<std::size_t>(index)]) return;
    std::vector<float> weights(SnapshotLst->size(), 0.0f);
    weights[static_cast<std::size_t>(index)] = 1.0f;
    Mixer->TransitionToSnapshots(*SnapshotLst, weights, 0.1f);
}

// Templates carry the flags only: the mixer is content that the scene hands over in code.
void AudioMixerMono::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "AudioMixerMono",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* mono = target.AddComponent<AudioMixerMono>();
            if (!mono) return;
            mono->IsOn = fields.value("IsOn", false);
            mono->LastIsOn = fields.value("LastIsOn", false);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* mono = dynamic_cast<const AudioMixerMono*>(&component);
            if (!mono) return std::nullopt;
            return nlohmann::json{{"IsOn", mono->IsOn}, {"LastIsOn", mono->LastIsOn}};
        });
}

}  // namespace Qolibs

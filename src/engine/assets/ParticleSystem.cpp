#include "engine/assets/ParticleSystem.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystem::Play() {
    mTime = 0;
    mPlaying = true;
}

void ParticleSystem::Stop() { mPlaying = false; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!mPlaying) return;
    mTime += Time::deltaTime() * mSimulationSpeed;
    if (mTime < mDuration) return;
    if (mLoop) mTime -= mDuration;
    else mPlaying = false;
}

void ParticleSystem::RegisterTemplateType() {
    ComponentFactory::Instance().Register(
        "ParticleSystem",
        [](GameObject& target, const nlohmann::json& fields) {
            auto* system = target.AddComponent<ParticleSystem>();
            if (!system) return;
            system->SetDuration(fields.value("duration", 1.0f));
            system->SetLoop(fields.value("loop", false));
            system->playOnAwake = fields.value("playOnAwake", true);
        },
        [](Component& component) -> std::optional<nlohmann::json> {
            const auto* system = dynamic_cast<const ParticleSystem*>(&component);
            if (!system) return std::nullopt;
            return nlohmann::json{{"duration", system->duration()}, {"loop", system->loop()}, {"playOnAwake", system->playOnAwake}};
        });
}

}  // namespace engine

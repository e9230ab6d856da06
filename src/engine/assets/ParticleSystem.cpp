#include "engine/assets/ParticleSystem.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/FieldTable.h"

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

const FieldTable<ParticleSystem>& ParticleSystem::Fields() {
    static const auto table = FieldTable<ParticleSystem>()
                                  .Property("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
                                  .Property("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
                                  .Value("playOnAwake", &ParticleSystem::playOnAwake)
                                  .Property("simulationSpeed", &ParticleSystem::simulationSpeed, &ParticleSystem::SetSimulationSpeed);
    return table;
}

}  // namespace engine

/*
 * Runs a playback clock beside an array of particles that callers fill. Play rewinds and starts
 * the clock, and Update advances it by scaled frame time until the duration is reached, where it
 * wraps or stops. The clock never touches the particles; their number is bounded by the maximum,
 * both when they are set and when the maximum is lowered.
 */
#include "engine/assets/ParticleSystem.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/FieldTable.h"

namespace engine {

void ParticleSystem::Play() {
    mTime = 0;
    mPlaying = true;
}

// Keeps the time reached and the particles; the next Play starts again from 0.
void ParticleSystem::Stop() { mPlaying = false; }

void ParticleSystem::SetMaxParticles(int count) {
    mMaxParticles = std::max(count, 0);
    if (particleCount() > mMaxParticles) mParticles.resize(static_cast<std::size_t>(mMaxParticles));
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), mParticles.size());
    std::copy_n(mParticles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const std::size_t count = std::min(particles.size(), static_cast<std::size_t>(mMaxParticles));
    mParticles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!mPlaying) return;
    mTime += Time::deltaTime() * mSimulationSpeed;
    if (mTime < mDuration) return;
    // Subtracting keeps the overshoot, so a loop does not drift: with a duration of 1, a time of
    // 1.05 becomes 0.05.
    if (mLoop) mTime -= mDuration;
    else mPlaying = false;
}

const FieldTable<ParticleSystem>& ParticleSystem::Fields() {
    // Built once, on the first call. Properties go through their setters, so a maxParticles of -5
    // in a template becomes 0.
    static const auto table = FieldTable<ParticleSystem>()
                                  .Property("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
                                  .Property("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
                                  .Value("playOnAwake", &ParticleSystem::playOnAwake)
                                  .Property("simulationSpeed", &ParticleSystem::simulationSpeed, &ParticleSystem::SetSimulationSpeed)
                                  .Property("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::SetMaxParticles);
    return table;
}

}  // namespace engine

#pragma once
// A particle system that simulates no particles: it plays for its duration (looping or not) at its
// simulation speed as engine time advances, and reports when it has stopped. Its live particles
// are an array that callers (tests, tools) fill with SetParticles and readers copy out with
// GetParticles; it never holds more than its maximum count. Template fields (Fields()):
// "duration" (seconds, default 1), "loop" (default false), "playOnAwake" (default true),
// "simulationSpeed" (default 1), "maxParticles" (default 1000). Its shape module says what it
// emits from: its cone (the default) or a skinned mesh renderer, held weakly. Main thread only.
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {

template <class>
class FieldTable;
class SkinnedMeshRenderer;

enum class ParticleSystemShapeType { Cone = 0, SkinnedMeshRenderer = 1 };

struct ParticleShapeModule {
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    Weak<SkinnedMeshRenderer> skinnedMeshRenderer;
};

// One live particle: where it is, and how much of its life is left out of how much it began with.
struct Particle {
    Vector3 position;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

class ParticleSystem final : public MonoBehaviour {
public:
    void Play();
    void Stop();
    bool IsStopped() const { return !mPlaying; }
    bool isPlaying() const { return mPlaying; }
    float simulationSpeed() const { return mSimulationSpeed; }
    void SetSimulationSpeed(float speed) { mSimulationSpeed = speed; }
    float duration() const { return mDuration; }
    void SetDuration(float seconds) { mDuration = seconds; }
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool playOnAwake = true;
    float time() const { return mTime; }
    // The most particles the system holds; a negative count is taken as 0. Lowering it drops the
    // particles past the new count.
    int maxParticles() const { return mMaxParticles; }
    void SetMaxParticles(int count);
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    // Copies the first live particles into out, as many as fit, and answers how many it copied.
    int GetParticles(std::span<Particle> out) const;
    // The live particles become these, the first maxParticles of them.
    void SetParticles(std::span<const Particle> particles);
    ParticleShapeModule& shape() { return mShape; }
    const ParticleShapeModule& shape() const { return mShape; }

    // The fields templates set, write back and copy.
    static const FieldTable<ParticleSystem>& Fields();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float mDuration = 1.0f;
    bool mLoop = false;
    float mSimulationSpeed = 1.0f;
    float mTime = 0;
    bool mPlaying = false;
    int mMaxParticles = 1000;
    std::vector<Particle> mParticles;
    ParticleShapeModule mShape;
};

}  // namespace engine

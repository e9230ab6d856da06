#pragma once
// A particle system without particles: it plays for its duration (looping or not) at its
// simulation speed as engine time advances, and reports when it has stopped. Template fields (Fields()):
// "duration" (seconds, default 1), "loop" (default false), "playOnAwake" (default true),
// "simulationSpeed" (default 1). Its shape module says what it emits from: its cone (the
// default) or a skinned mesh renderer, held weakly.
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
    ParticleShapeModule mShape;
};

}  // namespace engine

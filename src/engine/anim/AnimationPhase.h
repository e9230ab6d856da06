#pragma once
// The frame's animation step, between the routines resumed after Update and LateUpdate: every
// enabled animator and legacy clip player of an active object advances by the frame's scaled
// time (times its own speed), in the order they were made; one made during the step waits for
// the next. An exception out of one update (a receiver that raised) is logged, and the step goes
// on with the next one. Main thread only.
namespace engine {

class Animation;
class Animator;
class MonoBehaviour;

class AnimationPhase {
public:
    static void Run(float deltaTime);

private:
    friend class Animation;
    friend class Animator;
    // Every animator and clip player from its construction to its destruction.
    static void Add(Animator* animator);
    static void Add(Animation* animation);
    static void Remove(MonoBehaviour* behaviour);
};

}  // namespace engine

#pragma once
// The frame's animation step, between the routines resumed after Update and LateUpdate: every
// enabled animator of an active object advances by the frame's scaled time (times its own
// speed), in the order the animators were made; one made during the step waits for the next.
// An exception out of an animator's update (a receiver that raised) is logged, and the step goes
// on with the next animator. Main thread only.
namespace engine {

class Animator;

class AnimationPhase {
public:
    static void Run(float deltaTime);

private:
    friend class Animator;
    // Every animator from its construction to its destruction.
    static void Add(Animator* animator);
    static void Remove(Animator* animator);
};

}  // namespace engine

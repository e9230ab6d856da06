#pragma once
// The frame's animation step, between the routines resumed after Update and LateUpdate: every
// enabled animator of an active object advances by the frame's scaled time (times its own
// speed), in the order the animators were added. Main thread only.
namespace engine {

class AnimationPhase {
public:
    static void Run(float deltaTime);
};

}  // namespace engine

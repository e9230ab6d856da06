#pragma once
// The frame loop. Each frame runs, in this order: the last frame's input edges cleared, the
// fixed steps (FixedUpdate, 0.02 s of scaled time each, as many as the frame's time covers, each
// followed by the physics step and its contact messages), pending Start calls, the mouse messages
// to colliders (see PointerMessages), Update, the tweens,
// the routines resumed after Update, the animation phase (every enabled animator advances; see
// AnimationPhase), LateUpdate, the inverse-kinematics solvers, the canvas
// update (layout and mesh rebuilds), the render phase (each enabled camera's image effects, by depth; see RenderPhase), the
// immediate-mode GUI pass, the audio sources' play heads (by unscaled time), the end-of-frame routines, the deferred destroys, and then the work
// posted to the main thread. Within a phase, components run in the order they were added; a
// component added during a phase does not run in it. A phase visits only the behaviours taking
// part in it (those that override its callback, the cameras, the solvers), never a scan of all.
#include <optional>

#include "engine/scene/Phase.h"

namespace engine {

class MonoBehaviour;

struct PlayerOptions {
    bool fixedStep = false;
    std::optional<long> maxFrames;
    std::optional<double> maxSeconds;  // of unscaled frame time
};

// How a run ended: the frames it ran, and whether a limit rather than a quit request stopped it.
struct PlayerRunEnd {
    long frames = 0;
    bool limitReached = false;
};

class Player {
public:
    // Fixed step: every frame advances exactly 1/60 s and nothing waits. Otherwise a frame's
    // time is the time measured on the monotonic clock since the previous frame.
    static void SetFixedStep(bool fixedStep);
    static bool fixedStep();

    // Forgets the previous frame: the next frame's time is measured afresh and the fixed steps
    // start from an empty account. Run begins with it.
    static void Reset();

    static void RunFrame();
    // Runs frames until a quit is asked for or a limit is reached, paced to the target frame
    // rate unless in fixed step; then shuts down.
    static PlayerRunEnd Run(const PlayerOptions& options);
    // OnApplicationQuit on every live component in creation order, then the quitting event,
    // then every object is destroyed at once.
    static void Shutdown();

private:
    static void RunFixedSteps();
    // The phase's callback on each of its behaviours that runs (started, enabled, live).
    static void RunPhase(Phase phase, void (MonoBehaviour::*callback)());
    // The editor's gizmo pass: the record cleared, then each drawer on an active object draws.
    static void DrawGizmos();
};

}  // namespace engine

/*
 * Runs the engine frame by frame: Run sets up the timing, repeats RunFrame until a quit request or
 * a limit, then calls Shutdown. NextFrameTime gives each frame its length, and Time::BeginFrame
 * takes it before anything else in the frame reads a delta. The fixed-step switch, the previous
 * frame's start and the unspent fixed time sit in one static State, so they outlast a single Run;
 * Reset clears the last two and leaves the switch.
 */
#include "engine/player/Player.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/imgui/GUI.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerMessages.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/GameObject.h"
#include "engine/render/RenderPhase.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/anim/FullBodyBipedIK.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
constexpr double kFixedFrame = 1.0 / 60.0;
// A stall (a debugger, a slow disk) must not turn into one huge step of game time.
constexpr double kMaxFrame = 1.0 / 3.0;
// Keeps a run of equal frames from losing a fixed step to rounding.
constexpr double kStepTolerance = 1e-9;

struct State {
    bool fixedStep = false;
    std::optional<double> lastFrameStart;
    double fixedAccumulator = 0;
};
State& state() {
    static State s;
    return s;
}

double FrameInterval() {
    // A rate of zero or below counts as 60, which also keeps the division off zero.
    const int rate = Application::targetFrameRate();
    return 1.0 / (rate > 0 ? rate : 60);
}

double NextFrameTime() {
    auto& s = state();
    if (s.fixedStep) return kFixedFrame;
    const double now = MonotonicClock::Now();
    // Without an earlier start to measure from, a frame takes the target interval. After a 2 s
    // stall the game moves on by 1/3 s and the rest is dropped, since the start is set to now
    // either way.
    const double elapsed = s.lastFrameStart ? std::clamp(now - *s.lastFrameStart, 0.0, kMaxFrame) : FrameInterval();
    s.lastFrameStart = now;
    return elapsed;
}
}  // namespace

void Player::SetFixedStep(bool fixedStep) { state().fixedStep = fixedStep; }
bool Player::fixedStep() { return state().fixedStep; }

void Player::Reset() {
    state().lastFrameStart.reset();
    state().fixedAccumulator = 0;
}

void Player::RunFrame() {
    MainThread::BindCurrentThread();
    Time::BeginFrame(NextFrameTime());
    Input::BeginFrame();
    RenderPhase::BeginFrame();
    RunFixedSteps();
    // Comes before Update because RunPhase passes over a behaviour that has not started; this way
    // it can get its first Update in the same frame.
    SceneRegistry::Instance().pendingStarts().ForEach([](MonoBehaviour& behaviour) { behaviour.CallStartOnce(); });
    {
        const DispatchScope scope;  // a message's receiver may destroy the collider being reported
        PointerMessages::Run();
    }
    RunPhase(Phase::Update, &MonoBehaviour::Update);
    TweenManager::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    RoutineScheduler::Instance().ResumeAfterUpdate();
    AnimationPhase::Run(Time::deltaTime());
    RunPhase(Phase::LateUpdate, &MonoBehaviour::LateUpdate);
    // Inverse kinematics solves on the pose the frame's animation and scripts left.
    FullBodyBipedIK::all().ForEach([](FullBodyBipedIK& ik) {
        if (ik.Runs()) ik.solver.Update();
    });
    CanvasUpdateRegistry::Instance().PerformUpdate();
    RenderPhase::Run();
    if (Application::isEditor()) DrawGizmos();
    GUI::BeginPass();
    RunPhase(Phase::OnGUI, &MonoBehaviour::OnGUI);
    GUI::EndPass();
    // Sound plays on in real time, whatever the time scale.
    AudioSource::AdvanceAll(Time::unscaledDeltaTime());
    RoutineScheduler::Instance().ResumeEndOfFrame();
    SceneRegistry::Instance().RequestDueDestroys(Time::time());
    SceneRegistry::Instance().DestroyDeferred();
    MainThread::RunPending();
}

void Player::RunPhase(Phase phase, void (MonoBehaviour::*callback)()) {
    SceneRegistry::Instance().phase(phase).ForEach([callback](MonoBehaviour& behaviour) {
        // Asked at each visit, not once per phase, so a behaviour that an earlier callback
        // disabled in this pass is skipped.
        if (behaviour.Runs()) behaviour.Call(callback);
    });
}

void Player::DrawGizmos() {
    Gizmos::Clear();
    SceneRegistry::Instance().behaviours().ForEach([](MonoBehaviour& behaviour) {
        auto* drawer = dynamic_cast<GizmoDrawer*>(&behaviour);
        // Runs is not asked for, so a disabled component on an active object still draws.
        if (drawer != nullptr && !behaviour.IsDestroyed() && behaviour.gameObject()->activeInHierarchy()) {
            behaviour.Guarded([drawer] { drawer->OnDrawGizmos(); });
        }
    });
}

void Player::RunFixedSteps() {
    auto& s = state();
    s.fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    Time::SetInFixedStep(true);
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. The
    // tolerance may leave the account a hair below zero, which the next frame's time makes up.
    while (s.fixedAccumulator + kStepTolerance >= step) {
        s.fixedAccumulator -= step;
        RunPhase(Phase::FixedUpdate, &MonoBehaviour::FixedUpdate);
        // A contact's receiver may destroy a collider the step still reports on.
        const DispatchScope scope;
        PhysicsWorld::Instance().FixedStep();
        Physics2DWorld::Instance().FixedStep(step);
    }
    Time::SetInFixedStep(false);
}

PlayerRunEnd Player::Run(const PlayerOptions& options) {
    SetFixedStep(options.fixedStep);
    Reset();
    PlayerRunEnd end;
    double seconds = 0;
    while (!Application::quitRequested()) {
        // Checked before the frame, so a limit of 0 runs none. A quit request ends the loop first
        // and leaves limitReached false, even when the last frame also met a limit.
        end.limitReached = (options.maxFrames && end.frames >= *options.maxFrames) ||
                           (options.maxSeconds && seconds >= *options.maxSeconds);
        if (end.limitReached) break;
        const double frameStart = MonotonicClock::Now();
        RunFrame();
        ++end.frames;
        seconds += Time::unscaledDeltaTime();
        // At 60 frames a second, a frame that took 10 ms sleeps about 6.7 ms.
        if (!options.fixedStep) MonotonicClock::SleepFor(frameStart + FrameInterval() - MonotonicClock::Now());
    }
    Shutdown();
    return end;
}

// Objects are destroyed last, so OnApplicationQuit and the quitting handlers run while the scene
// is still in place.
void Player::Shutdown() {
    SceneRegistry::Instance().behaviours().ForEach([](MonoBehaviour& behaviour) {
        if (!behaviour.IsDestroyed()) behaviour.Call(&MonoBehaviour::OnApplicationQuit);
    });
    Application::quitting().Invoke();
    Scene::DestroyAll();
}

}  // namespace engine

#pragma once
// One animated change over time. A tween plays as soon as it is made and advances once per frame
// in the tween slot of the frame loop (see TweenManager), on scaled time unless told otherwise;
// settings return the tween so that they chain. It waits out its delay, then reads its start
// values, then plays its loops; once complete it is killed unless auto-kill is off. Callbacks run
// in this order: start (once, after the delay), update (after each frame's new state), step
// complete (each loop end), complete (once), kill (once). Any callback may complete, kill or
// create tweens, this one included. Handles stay valid after the end and report it. A tween whose
// target is destroyed is killed: its kill callback runs, its completion does not. A callback that
// throws is logged and the tween goes on. Main thread only.
//
// Bounds, so that no value a script or content gives can hang the frame: a length of time (a
// duration, a delay, a sequence's interval or place) that is not finite or is below a
// microsecond counts as 0, so a tween of no length completes on its first update, its callbacks
// in their usual order, whatever its loops say. The loops an advance ends are counted by
// division, not one by one, and at most kMaxStepCallbacks step-complete callbacks run in one
// advance, for the last loops it ends (the final one included); the loops before them are
// counted without theirs. An endless tween's loop count wraps back by an even number before it
// could overflow, so that a yoyo keeps its direction.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDefaults.h"

namespace engine {

// How a loop after the first plays: from the start again, back and forth, or on from where the
// previous loop ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween {
public:
    using Callback = std::function<void()>;

    // The most step-complete callbacks one advance runs: far more loop ends than a frame of a
    // tween of sane length holds, few enough that a microsecond loop over a long frame stays cheap.
    static constexpr int kMaxStepCallbacks = 100;
    // Seconds below this count as none.
    static constexpr double kMinSeconds = 1e-6;
    // `seconds` as a length of time the tweens play: 0 when not finite or below kMinSeconds.
    static double PlayableSeconds(double seconds) {
        return std::isfinite(seconds) && seconds >= kMinSeconds ? seconds : 0;
    }
    // Counts the changes of any tween's length, so that a sequence can keep its parts' lengths
    // and know them fresh while the count holds.
    static std::uint64_t LengthChanges() { return sLengthChanges; }

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // The length of one loop in seconds, as given.
    float duration() const { return mDuration; }
    // The length of one loop as it plays: duration() under PlayableSeconds.
    double loopLength() const { return mLength; }

    // Unset leaves the default ease. A curve ease maps the loop's progress 0..1 through the curve.
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    // -1 (any negative count) loops without end; 0 and 1 play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the start (PlayableSeconds of them); counted once, not per loop.
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // True advances on unscaled frame time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    // The object whose destruction kills the tween, and by which TweenManager::Kill finds it.
    Tween& SetTarget(Object* target);
    Tween& SetAutoKill(bool autoKill);
    // Multiplies the frame time this tween advances by (1 by default); it may change while playing.
    Tween& SetTimeScale(float scale);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    void Play();
    void Pause();
    // Back to the start, the delay included, and playing; for a tween that is still active.
    void Restart();
    // Jumps to the end of the last loop (of the current loop when endless) and completes; does
    // nothing when the tween already completed or was killed.
    void Complete();
    // Stops the tween where it is, after completing it first when asked.
    void Kill(bool complete = false);
    // Reads the start values now rather than on the first frame.
    void ForceInit();
    // Shows the state `seconds` into the current loop (clamped to it), starting the tween first when
    // it has not started (its delay skipped); plays afterwards when asked, else keeps its play state.
    void GotoTime(float seconds, bool andPlay = false);

    bool IsActive() const { return mActive; }
    bool IsPlaying() const { return mActive && mPlaying && !mComplete; }
    bool IsComplete() const { return mComplete; }
    // Seconds played since the start, without the delay; of every loop or of the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return mCompletedLoops; }
    // The fraction of the current loop played, 0 to 1.
    float ElapsedPercentage() const;
    float timeScale() const { return mTimeScale; }
    Object* target() const { return mTarget.get(); }
    bool isUnscaled() const { return mUnscaled; }
    float delay() const { return mDelay; }

protected:
    Tween() = default;

    // Reads the values the tween starts from; called once, when the tween first shows a state.
    virtual void Begin() {}
    // Shows the state at `eased` (the loop's progress with the ease applied: 0 the start, 1 the
    // end, beyond either for overshooting eases) of loop number `loop`.
    virtual void Apply(float eased, int loop) = 0;
    // Sets the length of one loop, as given; a kind of tween whose length changes sets it again.
    void SetDuration(float seconds) {
        mDuration = seconds;
        mLength = PlayableSeconds(seconds);
        mPerSecond = mLength > 0 ? 1 / mLength : 0;
        ++sLengthChanges;
    }
    // The object the tween acts on, also its target: once it is gone, the tween must not reach
    // it again, and its manager kills the tween.
    void Bind(Object* bound);
    // False once the bound object is gone; true for a tween bound to none.
    bool BoundAlive() const { return !mHasBound || static_cast<bool>(mBound); }
    // Lets a tween that owns others end them with it.
    virtual void Killed() {}

    bool relative() const { return mRelative; }
    // True while GotoTime shows its state: a jump, not a passage through the states between.
    bool jumping() const { return mJumping; }
    LoopType loopType() const { return mLoopType; }
    // Runs a callback with the tween kept alive; an exception it throws is logged. False when the
    // tween is no longer active afterwards.
    bool Fire(const Callback& callback);

private:
    friend class TweenManager;
    friend class Sequence;

    // What most tweens lack, held apart so that the state a pass reads stays in one cache line.
    struct Extras {
        Callback start;
        Callback update;
        Callback stepComplete;
        Callback complete;
        Callback kill;
        // None for an ease by name.
        std::unique_ptr<AnimationCurve> curve;
    };

    // Both the target and the bound object still live.
    bool TargetAlive() const { return (!mHasTarget || static_cast<bool>(mTarget)) && BoundAlive(); }
    // Most frames of a pass fall inside the loop playing: those show their state here, in the
    // pass itself, without the checks for the start, a loop's end and a time that is no number
    // (such a time leaves the loop's range and goes the long way).
    void Advance(float dt) {
        const double position = mPosition + dt;
        if (!mStarted || !(position >= 0 && position < mLength)) return AdvanceAcross(dt);
        mPosition = position;
        // Started, so begun; inside the loop, so the progress needs no bounds.
        Show(static_cast<float>(position * mPerSecond), mCompletedLoops);
        if (mHasUpdate) Fire(&Extras::update);
    }
    // Any advance: waits out the delay, starts, ends loops and completes as due.
    void AdvanceAcross(float dt);
    // Waits out the delay and starts the tween; false while it waits or when the start ended it,
    // else `dt` is what is left of the frame time.
    bool StartWhenDue(float& dt);
    // Shows `position` seconds into loop `loop`, easing and yoyo applied.
    void Goto(double position, int loop);
    // Shows the linear progress `progress` (0 to 1) of loop `loop`, easing and yoyo applied; for
    // a tween already begun.
    void Show(float progress, int loop) {
        if (mLoopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
        const AnimationCurve* curve = mByCurve && mExtras ? mExtras->curve.get() : nullptr;
        // The default ease is the identity: no call for it.
        if (curve == nullptr && mEase == Ease::Linear) return Apply(progress, loop);
        Apply(curve ? curve->Evaluate(progress) : EaseValue(mEase, progress), loop);
    }
    // As a part of a sequence: the state `position` seconds into its single play.
    void GotoInSequence(double position) { Goto(std::clamp(position, 0.0, mLength), 0); }
    // The tween itself as its owners hold it, so that a callback cannot free it while it runs.
    std::shared_ptr<Tween> KeepAlive() const { return mSelf.lock(); }
    void EnsureBegun();
    // False when a start callback killed the tween.
    bool Start();
    // Counts the last loop and runs the completion.
    void Finish();
    bool Endless() const { return mLoops < 0; }
    bool Going() const { return mActive && !mComplete; }
    Extras& extras();
    // Fire on one of the tween's own callbacks.
    bool Fire(Callback Extras::*slot);
    // Adds `loops` ended loops to the count; an endless tween's count wraps (see the contract).
    void CountLoops(double loops);
    // Ends the last loop: shows its end and completes. False when a callback ended the tween.
    void EndLastLoop(double length);
    int LoopCount() const { return mLoops < 1 ? 1 : mLoops; }

    // What every advance reads comes first, with the pointer to the table of virtual functions
    // in the object's first 64 bytes, so that a pass over many tweens touches few cache lines.
    double mPosition = 0;
    // The loop's length as it plays (see loopLength) and its inverse (0 for no length), so that
    // showing a state multiplies instead of dividing.
    double mLength = 0;
    double mPerSecond = 0;
    int mLoops = 1;
    int mCompletedLoops = 0;
    float mTimeScale = 1;
    float mDuration = 0;
    // Made when the first callback or curve is set.
    std::unique_ptr<Extras> mExtras;
    Ease mEase : 8 = TweenDefaults::kEase;
    LoopType mLoopType : 8 = LoopType::Restart;
    bool mActive : 1 = true;
    bool mPlaying : 1 = true;
    bool mComplete : 1 = false;
    // Advanced by the manager; false once a sequence adopted it.
    bool mManaged : 1 = true;
    bool mStarted : 1 = false;
    bool mBegun : 1 = false;
    bool mUnscaled : 1 = TweenDefaults::kUnscaledTime;
    bool mHasTarget : 1 = false;
    bool mHasBound : 1 = false;
    // Between the final state and the completion callbacks.
    bool mCompleting : 1 = false;
    bool mJumping : 1 = false;
    bool mRelative : 1 = false;
    bool mAutoKill : 1 = TweenDefaults::kAutoKill;
    // The ease is the curve in mExtras, and an update callback is there: only then does an
    // advance reach there.
    bool mByCurve : 1 = false;
    bool mHasUpdate : 1 = false;

    float mDelay = 0;
    // Only ever above 0 before the start.
    float mDelayLeft = 0;
    // Callbacks of this tween running now, one inside another.
    int mFiring = 0;
    Weak<Object> mBound;
    Weak<Object> mTarget;
    // Set by the manager when the tween is handed to it, as every tween is when made.
    std::weak_ptr<Tween> mSelf;

    inline static std::uint64_t sLengthChanges = 0;
};

}  // namespace engine

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/runtime/Debug.h"
#include "engine/runtime/Dispatch.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    mEase = ease == Ease::Unset ? TweenDefaults::kEase : ease;
    if (mExtras) mExtras->curve.reset();
    mByCurve = false;
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    extras().curve = std::make_unique<AnimationCurve>(std::move(curve));
    mByCurve = true;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    mLoops = loops;
    mLoopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    mDelay = static_cast<float>(PlayableSeconds(seconds));
    if (!mStarted) mDelayLeft = mDelay;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    mRelative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    mUnscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    mTarget = target;
    mHasTarget = target != nullptr;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    mAutoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    mTimeScale = scale;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    extras().start = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    mHasUpdate = static_cast<bool>(callback);
    extras().update = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    extras().stepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    extras().complete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    extras().kill = std::move(callback);
    return *this;
}

void Tween::Play() { mPlaying = true; }
void Tween::Pause() { mPlaying = false; }

void Tween::Restart() {
    if (!mActive) return;
    mDelayLeft = mDelay;
    mPosition = 0;
    mCompletedLoops = 0;
    mComplete = false;
    mCompleting = false;
    mStarted = false;
    mPlaying = true;
    if (mBegun) Goto(0, 0);
}

void Tween::Complete() {
    // A callback of the completion itself may ask again: it completes once.
    if (!mActive || mComplete || mCompleting) return;
    // What the target showed at the end went with it: the tween ends as its manager would end it.
    if (!TargetAlive()) {
        Kill();
        return;
    }
    // The start callback may itself complete or kill the tween.
    if (!mStarted && (!Start() || !Going())) return;
    mDelayLeft = 0;
    if (!Endless()) mCompletedLoops = LoopCount() - 1;
    EndLastLoop(loopLength());
}

void Tween::Kill(bool complete) {
    if (!mActive) return;
    // Asked from an update callback of the completion itself, the completion ends first.
    if (complete && mCompleting) Finish();
    if (complete) Complete();
    if (!mActive) return;
    mActive = false;
    mPlaying = false;
    TweenManager::Dropped();
    const std::shared_ptr<Tween> keepAlive = KeepAlive();
    Killed();
    Fire(&Extras::kill);
}

void Tween::ForceInit() {
    if (mActive) EnsureBegun();
}

void Tween::GotoTime(float seconds, bool andPlay) {
    if (!mActive || mComplete) return;
    mDelayLeft = 0;
    if (!mStarted && (!Start() || !Going())) return;
    mPosition = std::clamp<double>(seconds, 0, loopLength());
    mJumping = true;
    Goto(mPosition, mCompletedLoops);
    mJumping = false;
    if (andPlay) mPlaying = true;
}

float Tween::ElapsedPercentage() const {
    const double length = loopLength();
    return length > 0 ? static_cast<float>(std::clamp(mPosition / length, 0.0, 1.0)) : 1.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    const double loops = includeLoops ? mCompletedLoops - (mComplete ? 1 : 0) : 0;
    return static_cast<float>(loops * loopLength() + mPosition);
}

void Tween::Bind(Object* bound) {
    mBound = bound;
    mHasBound = bound != nullptr;
    SetTarget(bound);
}

bool Tween::Fire(const Callback& callback) {
    if (callback) {
        // The callback may drop the last handle to this tween.
        const std::shared_ptr<Tween> keepAlive = KeepAlive();
        ++mFiring;
        try {
            const DispatchScope scope;  // the callback may destroy the tween's target
            callback();
        } catch (const std::exception& error) {
            // A failing callback must not leave the tween half-way through its step.
            Debug::LogException(error);
        }
        --mFiring;
    }
    // No callback runs after the kill: dropping them frees what they hold, which may be the
    // handle to this very tween. Not while one of them still runs.
    if (!mActive && mFiring == 0) mExtras.reset();
    return mActive;
}

bool Tween::Fire(Callback Extras::*slot) {
    // Without callbacks there is nothing to run and nothing to drop.
    if (!mExtras) return mActive;
    return Fire((*mExtras).*slot);
}

Tween::Extras& Tween::extras() {
    if (!mExtras) mExtras = std::make_unique<Extras>();
    return *mExtras;
}

void Tween::EnsureBegun() {
    if (mBegun) return;
    mBegun = true;
    Begin();
}

bool Tween::Start() {
    mStarted = true;
    EnsureBegun();
    return Fire(&Extras::start);
}

void Tween::Finish() {
    ++mCompletedLoops;
    mComplete = true;
    mCompleting = false;
    if (!Fire(&Extras::stepComplete) || !Fire(&Extras::complete)) return;
    if (mAutoKill) Kill();
}

void Tween::CountLoops(double loops) {
    // Wrapping by an even number keeps each loop's direction; a tween with an end never counts
    // past its loops, which an int holds.
    constexpr double kWrap = std::numeric_limits<int>::max() - 1;
    const double count = mCompletedLoops + loops;
    mCompletedLoops = static_cast<int>(Endless() ? std::fmod(count, kWrap) : count);
}

void Tween::EndLastLoop(double length) {
    mCompleting = true;
    mPosition = length;
    Goto(length, mCompletedLoops);
    // The update callback may have restarted, completed or killed the tween meanwhile.
    if (Fire(&Extras::update) && mCompleting) Finish();
}

void Tween::AdvanceAcross(float dt) {
    // A time that is no number moves nothing; an endless one moves as far as a float reaches.
    if (std::isnan(dt)) return;
    dt = std::clamp(dt, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    if (!mStarted && !StartWhenDue(dt)) return;
    const double length = loopLength();
    mPosition += dt;
    // A loop of no length could never end, so it completes at once whatever its loops say.
    if (length <= 0) {
        Complete();
        return;
    }
    if (mPosition >= length) {
        const double ended = std::floor(mPosition / length);
        // The loops not ended yet, the one playing now included.
        const double left = LoopCount() - mCompletedLoops;
        const bool last = !Endless() && ended >= left;
        // The loop ends this advance passes before the last loop's own.
        const double between = last ? left - 1 : ended;
        mPosition = last ? length : std::fmod(mPosition, length);
        // The loop's end is shown before the next loop begins, so that nothing set at the very
        // end of a loop is skipped.
        if (between > 0) Goto(length, mCompletedLoops);
        const double called = std::min<double>(between, kMaxStepCallbacks - (last ? 1 : 0));
        CountLoops(between - called);
        bool restarted = false;
        // After each callback the step goes on only while nothing ended or restarted the tween.
        for (int i = 0; i < called && !restarted; ++i) {
            CountLoops(1);
            const int counted = mCompletedLoops;
            if (!Fire(&Extras::stepComplete) || !Going()) return;
            restarted = mCompletedLoops != counted;
        }
        if (last && !restarted) {
            EndLastLoop(length);
            return;
        }
    }
    // A step callback may have changed the length (a sequence appended to): Goto reads it afresh.
    Goto(mPosition, mCompletedLoops);
    if (mHasUpdate) Fire(&Extras::update);
}

bool Tween::StartWhenDue(float& dt) {
    if (mDelayLeft > 0) {
        mDelayLeft -= dt;
        if (mDelayLeft > 0) return false;
        dt = -mDelayLeft;
        mDelayLeft = 0;
    }
    return Start() && Going();
}

void Tween::Goto(double position, int loop) {
    EnsureBegun();
    // The end is exactly 1, whatever the inverse length rounds to.
    Show(mLength > 0 && position < mLength ? static_cast<float>(std::max(position * mPerSecond, 0.0)) : 1.0f, loop);
}

}  // namespace engine

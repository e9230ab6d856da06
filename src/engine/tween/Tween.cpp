#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    mEase = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    mLoops = loops;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    mUnscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    mOnComplete = std::move(callback);
    return *this;
}

void Tween::Play() { mPlaying = true; }
void Tween::Pause() { mPlaying = false; }
void Tween::Kill() { mActive = false; }

void Tween::Advance(float dt) {
    const double length = duration();
    mElapsed += dt;
    // A zero-length loop could never restart, so it ends at once whatever its loops say.
    if (length <= 0) {
        Complete();
        return;
    }
    while (mElapsed >= length) {
        const bool lastLoop = mLoops >= 0 && mCompletedLoops + 1 >= std::max(mLoops, 1);
        if (lastLoop) {
            Complete();
            return;
        }
        ++mCompletedLoops;
        mElapsed -= length;
    }
    Goto(mElapsed);
}

void Tween::Goto(double position) {
    if (!mBegun) {
        mBegun = true;
        Begin();
    }
    const double length = duration();
    const double progress = length > 0 ? std::clamp(position / length, 0.0, 1.0) : 1.0;
    Apply(EaseValue(mEase, static_cast<float>(progress)) * length);
}

void Tween::Complete() {
    mElapsed = duration();
    Goto(mElapsed);
    ++mCompletedLoops;
    mActive = false;
    // The callback may start new tweens or drop the last handle to this one.
    const std::shared_ptr<Tween> keepAlive = shared_from_this();
    if (mOnComplete) mOnComplete();
}

}  // namespace engine

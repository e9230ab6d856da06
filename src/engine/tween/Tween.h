#pragma once
// One animated change over time. A tween plays as soon as it is made and is advanced by the
// TweenManager once per frame, on scaled time unless told otherwise. Settings return the tween so
// that they chain. Loops restart from the beginning. A finished or killed tween is dropped by the
// manager; handles to it stay valid and report it as no longer active.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // The length of one loop in seconds.
    virtual float duration() const = 0;

    Tween& SetEase(Ease ease);
    // -1 loops without end; 0 and 1 play once.
    Tween& SetLoops(int loops);
    // True advances on unscaled frame time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    // Runs once when the last loop ends; never for a killed tween.
    Tween& OnComplete(std::function<void()> callback);

    void Play();
    void Pause();
    // Stops the tween where it is, without completing it.
    void Kill();

    bool IsActive() const { return mActive; }
    bool IsPlaying() const { return mActive && mPlaying; }
    bool isUnscaled() const { return mUnscaled; }
    int CompletedLoops() const { return mCompletedLoops; }

protected:
    Tween() = default;

    // Takes the values the tween starts from; called once, at its first step.
    virtual void Begin() {}
    // Shows the state at `position` seconds into the loop, easing already applied.
    virtual void Apply(double position) = 0;
    // A tween whose target is gone is killed by its manager.
    virtual bool TargetAlive() const { return true; }

private:
    friend class TweenManager;
    friend class Sequence;

    void Advance(float dt);
    // Eases a linear position into the loop and applies it.
    void Goto(double position);
    void Complete();

    Ease mEase = Ease::Linear;
    int mLoops = 1;
    bool mUnscaled = false;
    std::function<void()> mOnComplete;
    bool mActive = true;
    bool mPlaying = true;
    bool mBegun = false;
    int mCompletedLoops = 0;
    double mElapsed = 0;
};

}  // namespace engine

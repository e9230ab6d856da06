#pragma once
// A tween of one value reached through a getter and a setter, bound to the object they act on
// (or to none). The start value is read when the tween starts; a relative end is an offset from
// it. Incremental loops carry on from where the previous loop ended. Once the bound object is
// gone, the getter and setter are never called again. T is float, int, Vector2, Vector3 or
// Color (see TweenValues.h).
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValues.h"

namespace engine {

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Made playing and handed to the TweenManager; the bound object is also its target.
    static std::shared_ptr<Tweener> To(Getter getter, Setter setter, const T& end, float duration,
                                       Object* bound = nullptr) {
        std::shared_ptr<Tweener> tween(new Tweener(std::move(getter), std::move(setter), end, duration, bound));
        TweenManager::Add(tween);
        return tween;
    }

    const T& startValue() const { return mStart; }

protected:
    Tweener(Getter getter, Setter setter, const T& end, float duration, Object* bound)
        : mSet(std::move(setter)), mGet(std::move(getter)), mEnd(end) {
        SetDuration(duration);
        Bind(bound);
    }

    // The change from start to end; a rotation may choose another way round.
    virtual T Change(const T& start, const T& end) const { return tween_values::Difference(start, end); }

private:
    void Begin() override {
        if (!BoundAlive()) return;
        mStart = mGet();
        const T end = relative() ? tween_values::Along(mStart, mEnd, 1) : mEnd;
        mChange = Change(mStart, end);
    }

    void Apply(float eased, int loop) override {
        if (!BoundAlive()) return;
        const float carried = loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        mSet(tween_values::Along(mStart, mChange, eased + carried));
    }

    // What each advance reads first, next to the tween's own state.
    Setter mSet;
    T mStart{};
    T mChange{};
    // Read once, at the start.
    Getter mGet;
    T mEnd;
};

}  // namespace engine

#pragma once
// One tween entry of a tween player, a plain record filled by designers: which object to tween,
// what kind of change, its values, timing, ease and loops. A kind derived from it builds that
// kind's tween; the base builds none. Running an entry sets the start state at once and returns
// the playing tween on unscaled time, or none (logged) when the entry has no target. The target is
// held weakly, so a destroyed object reads as missing. Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/TweenType.h"

namespace Qolibs {

class TweenData {
public:
    TweenData() = default;
    TweenData(const TweenData& other) = default;
    TweenData& operator=(const TweenData& other) = default;
    virtual ~TweenData() = default;

    // Takes every field of `other`.
    void CopyData(const TweenData& other) { *this = other; }
    // Builds the kind's tween and sets its ease, loops and unscaled time; null when there is none.
    std::shared_ptr<engine::Tween> RunTween();

    float Time = 0;
    // Handed to the tween unless 0; -1 loops without end.
    int Loops = 1;
    float Delay = 0;
    engine::Weak<engine::Transform> TweenObj;
    bool IsActive = true;
    // The delay is waited out by a counter of its own before the entry runs.
    bool DelayAll = false;
    Qolibs::TweenType TweenType = Qolibs::TweenType::Position;
    // Unset means: ease by CustomEase.
    engine::Ease EaseType = engine::Ease::Linear;
    engine::Vector3 StartValue;
    engine::Vector3 EndValue;
    engine::Color StartColor{1, 1, 1, 1};
    engine::Color EndColor{1, 1, 1, 1};
    engine::LoopType LoopType = engine::LoopType::Restart;
    float StartAlpha = 0;
    float EndAlpha = 0;
    float StartFillAmount = 0;
    float EndFillAmount = 1;
    engine::AnimationCurve CustomEase = engine::AnimationCurve::Linear(0, 0, 1, 1);

protected:
    // The kind's tween from the start state, which it sets at once; the target is present.
    virtual std::shared_ptr<engine::Tween> InitTween() { return nullptr; }
    engine::Transform* target() const { return TweenObj.get(); }
    // A component the target must carry; its absence is logged and leaves the entry without tween.
    template <class T>
    T* Required(const char* what) const {
        T* component = target()->gameObject()->GetComponent<T>();
        if (!component) LogMissing(what);
        return component;
    }

private:
    void LogMissing(const char* what) const;
};

}  // namespace Qolibs

#include "ui/TweenKit.h"

#include <cmath>

#include "engine/runtime/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/progress/ProgressBar.h"

namespace Qolibs {
namespace {

using engine::Vector3;

template <class T>
TweenKit::TweenPtr Count(T start, T end, float duration, std::function<void(T)> onStep) {
    auto value = std::make_shared<T>(start);
    auto tween = engine::Tweens::To([value] { return *value; }, [value](const T& now) { *value = now; }, end, duration);
    if (onStep) tween->OnUpdate([value, onStep = std::move(onStep)] { onStep(*value); });
    return tween;
}

// At right angles to dir; with no depth to the direction the formula's division has nothing to
// divide by, and the perpendicular in the screen plane stands in.
Vector3 Perpendicular(const Vector3& dir) {
    if (std::fabs(dir.z) <= 1e-5f) return Vector3{-dir.y, dir.x, 0}.normalized();
    return Vector3{1, 1, -(dir.x + dir.y) / dir.z}.normalized();
}

}  // namespace

TweenKit::TweenPtr TweenKit::DOProgress(ProgressBar* bar, int end, float duration) {
    if (bar == nullptr) return nullptr;
    engine::Weak<ProgressBar> target(bar);
    auto tween = Count<int>(bar->Current(), end, duration, [target](int value) {
        if (ProgressBar* live = target.get()) {
            live->SetValue0(value, false, false, false, ProgressBar::kDefaultSeconds);
        }
    });
    tween->SetTarget(bar);
    return tween;
}

TweenKit::TweenPtr TweenKit::DOProgressIntVal(int start, int end, float duration, std::function<void(int)> onStep) {
    return Count(start, end, duration, std::move(onStep));
}

TweenKit::TweenPtr TweenKit::DOProgressFloatVal(float start, float end, float duration,
                                                std::function<void(float)> onStep) {
    return Count(start, end, duration, std::move(onStep));
}

TweenKit::TweenPtr TweenKit::DOBezier(engine::Transform* target, const Vector3& start, const Vector3& control,
                                      const Vector3& end, float duration) {
    return engine::TransformTweens::Path(target, GetBezierPointList(start, control, end), duration);
}

TweenKit::TweenPtr TweenKit::DOLocalBezier(engine::Transform* target, const Vector3& start, const Vector3& control,
                                           const Vector3& end, float duration) {
    return engine::TransformTweens::LocalPath(target, GetBezierPointList(start, control, end), duration);
}

Vector3 TweenKit::GetBezierPoint(const Vector3& start, const Vector3& control, const Vector3& end, float t) {
    const float u = 1 - t;
    return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

std::vector<Vector3> TweenKit::GetBezierPointList(const Vector3& start, const Vector3& control, const Vector3& end,
                                                  int count) {
    std::vector<Vector3> points;
    for (int i = 1; i <= count; ++i)
        points.push_back(GetBezierPoint(start, control, end, static_cast<float>(i) / (count + 0.01f)));
    return points;
}

Vector3 TweenKit::RandomCPoint(const Vector3& start, const Vector3& end) {
    const Vector3 dir = (end - start).normalized();
    const Vector3 u = Perpendicular(dir);
    const Vector3 w = Vector3::Cross(dir, u).normalized();
    const float dist = Vector3::Distance(start, end);
    const float r1 = engine::Random::Range(0.2f * dist, 0.8f * dist);
    const float r2 = engine::Random::Range(-0.3f * dist, 0.3f * dist);
    const float r3 = engine::Random::Range(-0.3f * dist, 0.3f * dist);
    return start + dir * r1 + w * r2 + u * r3;
}

}  // namespace Qolibs

#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValues.h"

namespace engine {
namespace {
float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = tween_values::Difference(a, b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

std::shared_ptr<PathTweener> PathTweener::To(Getter getter, Setter setter, std::vector<Vector3> wayPoints,
                                             float duration, Object* bound) {
    std::shared_ptr<PathTweener> tween(
        new PathTweener(std::move(getter), std::move(setter), std::move(wayPoints), duration, bound));
    TweenManager::Add(tween);
    return tween;
}

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration, Object* bound)
    : mGet(std::move(getter)),
      mSet(std::move(setter)),
      mWayPoints(std::move(wayPoints)),
      mDuration(duration),
      mBound(bound),
      mHasBound(bound != nullptr) {
    SetTarget(bound);
}

bool PathTweener::TargetAlive() const { return Tween::TargetAlive() && (!mHasBound || mBound); }

void PathTweener::Begin() {
    if (mHasBound && !mBound) return;
    const Vector3 start = mGet();
    mPoints = {start};
    mLengths = {0};
    for (const Vector3& point : mWayPoints) {
        mPoints.push_back(relative() ? tween_values::Along(start, point, 1) : point);
        mLengths.push_back(mLengths.back() + Distance(mPoints[mPoints.size() - 2], mPoints.back()));
    }
}

Vector3 PathTweener::PointAt(float distance) const {
    if (mPoints.size() < 2) return mPoints.front();
    // The segment holding the distance: the first whose end lies at or beyond it.
    const auto end = std::lower_bound(mLengths.begin() + 1, mLengths.end() - 1, distance);
    const auto i = static_cast<std::size_t>(end - mLengths.begin());
    const float span = mLengths[i] - mLengths[i - 1];
    const float fraction = span > 0 ? (distance - mLengths[i - 1]) / span : 1.0f;
    return tween_values::Along(mPoints[i - 1], tween_values::Difference(mPoints[i - 1], mPoints[i]), fraction);
}

void PathTweener::Apply(float eased, int loop) {
    if ((mHasBound && !mBound) || mPoints.empty()) return;
    Vector3 point = PointAt(eased * mLengths.back());
    if (loopType() == LoopType::Incremental && loop > 0) {
        point = tween_values::Along(point, tween_values::Difference(mPoints.front(), mPoints.back()),
                                    static_cast<float>(loop));
    }
    mSet(point);
}

}  // namespace engine

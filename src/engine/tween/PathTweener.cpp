#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/math/CatmullRom.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValues.h"

namespace engine {
namespace {
float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = tween_values::Difference(a, b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Lengths are compared with this slack so that a way point reached exactly is counted.
constexpr float kSlack = 1e-4f;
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
      mGiven(duration) {
    Bind(bound);
    Retime();
}

PathTweener& PathTweener::SetPathType(PathType type) {
    mType = type;
    return *this;
}
PathTweener& PathTweener::SetPathMode(PathMode mode) {
    mMode = mode;
    return *this;
}
PathTweener& PathTweener::SetResolution(int resolution) {
    mResolution = std::max(resolution, 1);
    return *this;
}
PathTweener& PathTweener::SetSpeedBased(bool speedBased) {
    mSpeedBased = speedBased;
    Retime();
    return *this;
}
PathTweener& PathTweener::SetClosed(bool closed) {
    mClosed = closed;
    return *this;
}
PathTweener& PathTweener::SetLockPosition(int axes) {
    mLockPosition = axes;
    return *this;
}
PathTweener& PathTweener::SetLockRotation(int axes) {
    mLockRotation = axes;
    return *this;
}
PathTweener& PathTweener::OnWaypointChange(WaypointCallback callback) {
    mOnWaypoint = std::move(callback);
    return *this;
}

void PathTweener::Retime() {
    // Before the start the length is unknown; a speed of 0 never arrives.
    SetDuration(!mSpeedBased ? mGiven : mGiven > 0 ? PathLength() / mGiven : 0);
}

void PathTweener::Begin() {
    if (!BoundAlive()) return;
    const Vector3 start = mGet();
    mPoints = {start};
    for (const Vector3& point : mWayPoints) mPoints.push_back(relative() ? tween_values::Along(start, point, 1) : point);
    if (mPoints.size() > 1 && mPoints[1] == start) mPoints.erase(mPoints.begin() + 1);
    if (mClosed && mPoints.size() > 1) mPoints.push_back(start);

    mSamples = {start};
    mSampleLengths = {0};
    mWaypointLengths = {0};
    const int pieces = mType == PathType::CatmullRom ? mResolution : 1;
    for (std::size_t segment = 0; segment + 1 < mPoints.size(); ++segment) {
        for (int k = 1; k <= pieces; ++k) {
            mSamples.push_back(Evaluate(segment, static_cast<float>(k) / static_cast<float>(pieces)));
            mSampleLengths.push_back(mSampleLengths.back() + Distance(mSamples[mSamples.size() - 2], mSamples.back()));
        }
        mWaypointLengths.push_back(mSampleLengths.back());
    }
    mLastWaypoint = -1;
    Retime();
}

Vector3 PathTweener::Evaluate(std::size_t segment, float t) const {
    const Vector3& p1 = mPoints[segment];
    const Vector3& p2 = mPoints[segment + 1];
    if (mType == PathType::Linear) return tween_values::Along(p1, tween_values::Difference(p1, p2), t);
    const std::size_t last = mPoints.size() - 1;
    // Open ends repeat their end point; a closed path wraps round past its shared start.
    const bool wraps = mClosed && last >= 2;
    const Vector3& p0 = segment > 0 ? mPoints[segment - 1] : (wraps ? mPoints[last - 1] : p1);
    const Vector3& p3 = segment + 2 <= last ? mPoints[segment + 2] : (wraps ? mPoints[1] : p2);
    return CatmullRom(p0, p1, p2, p3, t);
}

Vector3 PathTweener::PointAt(float distance) const {
    if (mSamples.size() < 2) return mSamples.front();
    // The piece holding the distance: the first whose end lies at or beyond it.
    const auto end = std::lower_bound(mSampleLengths.begin() + 1, mSampleLengths.end() - 1, distance);
    const auto i = static_cast<std::size_t>(end - mSampleLengths.begin());
    const float span = mSampleLengths[i] - mSampleLengths[i - 1];
    const float fraction = span > 0 ? (distance - mSampleLengths[i - 1]) / span : 1.0f;
    if (mType == PathType::Linear || fraction < 0 || fraction > 1)
        return tween_values::Along(mSamples[i - 1], tween_values::Difference(mSamples[i - 1], mSamples[i]), fraction);
    // Inside a piece the curve itself is followed, its parameter spread evenly over the piece.
    const auto pieces = static_cast<std::size_t>(mResolution);
    const std::size_t piece = i - 1;
    const float t = (static_cast<float>(piece % pieces) + fraction) / static_cast<float>(pieces);
    return Evaluate(piece / pieces, t);
}

int PathTweener::ReachedWaypoint(float distance, bool backwards) const {
    const auto count = static_cast<int>(mWaypointLengths.size());
    if (backwards) {
        for (int i = 0; i < count; ++i) {
            if (mWaypointLengths[static_cast<std::size_t>(i)] >= distance - kSlack) return i;
        }
        return count - 1;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (mWaypointLengths[static_cast<std::size_t>(i)] <= distance + kSlack) return i;
    }
    return 0;
}

void PathTweener::PassWaypoints(int reached, bool backwards) {
    if (jumping() || !mOnWaypoint) {
        mLastWaypoint = reached;
        return;
    }
    // A restarted loop begins again from the start point.
    if (!backwards && reached < mLastWaypoint) mLastWaypoint = -1;
    // Nothing travels backwards to a point ahead of it: taken as it stands, like a jump.
    if (backwards && reached > mLastWaypoint) mLastWaypoint = reached;
    while (mLastWaypoint != reached) {
        mLastWaypoint += backwards ? -1 : 1;
        const int index = mLastWaypoint;
        // The callback may kill or jump this tween: then the passage ends here.
        if (!Fire([this, index] { mOnWaypoint(index); }) || jumping()) return;
    }
}

void PathTweener::Apply(float eased, int loop) {
    if (!BoundAlive() || mPoints.empty()) return;
    const float distance = eased * PathLength();
    Vector3 point = PointAt(distance);
    if (loopType() == LoopType::Incremental && loop > 0) {
        point = tween_values::Along(point, tween_values::Difference(mPoints.front(), mPoints.back()),
                                    static_cast<float>(loop));
    }
    if (mLockPosition & AxisX) point.x = mPoints.front().x;
    if (mLockPosition & AxisY) point.y = mPoints.front().y;
    if (mLockPosition & AxisZ) point.z = mPoints.front().z;
    mSet(point);
    const bool backwards = loopType() == LoopType::Yoyo && loop % 2 == 1;
    PassWaypoints(ReachedWaypoint(distance, backwards), backwards);
}

void PathTweener::GotoWaypoint(int index, bool andPlay) {
    ForceInit();
    if (mWaypointLengths.empty() || PathLength() <= 0) return;
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(mWaypointLengths.size()) - 1));
    GotoTime(mWaypointLengths[clamped] / PathLength() * loopLength(), andPlay);
}

}  // namespace engine

#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    : mSet(std::move(setter)),
      mGet(std::move(getter)),
      mWayPoints(std::move(wayPoints)),
      mGiven(duration) {
    Bind(bound);
    Retime();
}

PathTweener& PathTweener::SetPathType(PathType type) {
    mType = type;
    mPiece = {};
    return *this;
}
PathTweener& PathTweener::SetPathMode(PathMode mode) {
    mMode = mode;
    return *this;
}
PathTweener& PathTweener::SetResolution(int resolution) {
    mResolution = std::max(resolution, 1);
    mPiece = {};
    return *this;
}
PathTweener& PathTweener::SetSpeedBased(bool speedBased) {
    mSpeedBased = speedBased;
    Retime();
    return *this;
}
PathTweener& PathTweener::SetClosed(bool closed) {
    mClosed = closed;
    mPiece = {};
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
    mPathLength = mSampleLengths.back();
    mPiece = {};
    mReached = {};
    mLastWaypoint = -1;
    Retime();
}

void PathTweener::CurvePoints(std::size_t segment, Vector3 (&points)[4]) const {
    const std::size_t last = mPoints.size() - 1;
    // Open ends repeat their end point; a closed path wraps round past its shared start.
    const bool wraps = mClosed && last >= 2;
    points[1] = mPoints[segment];
    points[2] = mPoints[segment + 1];
    points[0] = segment > 0 ? mPoints[segment - 1] : (wraps ? mPoints[last - 1] : points[1]);
    points[3] = segment + 2 <= last ? mPoints[segment + 2] : (wraps ? mPoints[1] : points[2]);
}

Vector3 PathTweener::Evaluate(std::size_t segment, float t) const {
    if (mType == PathType::Linear) {
        const Vector3& p1 = mPoints[segment];
        return tween_values::Along(p1, tween_values::Difference(p1, mPoints[segment + 1]), t);
    }
    Vector3 p[4];
    CurvePoints(segment, p);
    return CatmullRom(p[0], p[1], p[2], p[3], t);
}

void PathTweener::FindPiece(float distance) {
    // The piece holding the distance: the first whose end lies at or beyond it.
    const auto end = std::lower_bound(mSampleLengths.begin() + 1, mSampleLengths.end() - 1, distance);
    const auto i = static_cast<std::size_t>(end - mSampleLengths.begin());
    const std::size_t last = mSampleLengths.size() - 1;
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const auto pieces = static_cast<std::size_t>(mType == PathType::CatmullRom ? mResolution : 1);
    const std::size_t piece = i - 1;
    mPiece.after = i == 1 ? -kUnbounded : mSampleLengths[i - 1];
    mPiece.upTo = i == last ? kUnbounded : mSampleLengths[i];
    mPiece.from = mSampleLengths[i - 1];
    const float span = mSampleLengths[i] - mSampleLengths[i - 1];
    mPiece.perLength = span > 0 ? 1 / span : 0;
    mPiece.curveFrom = static_cast<float>(piece % pieces) / static_cast<float>(pieces);
    mPiece.curveSpan = 1 / static_cast<float>(pieces);
    mPiece.start = mSamples[i - 1];
    mPiece.end = mSamples[i];
    if (mType != PathType::CatmullRom) return;
    // The uniform Catmull-Rom curve's terms by power of t (see CatmullRom.h), halved once here.
    Vector3 p[4];
    CurvePoints(piece / pieces, p);
    mPiece.cubic[0] = p[1];
    mPiece.cubic[1] = (p[2] - p[0]) * 0.5f;
    mPiece.cubic[2] = (p[0] * 2 - p[1] * 5 + p[2] * 4 - p[3]) * 0.5f;
    mPiece.cubic[3] = (p[1] * 3 - p[0] - p[2] * 3 + p[3]) * 0.5f;
}

Vector3 PathTweener::PointAt(float distance) {
    if (!(mPiece.after < distance && distance <= mPiece.upTo)) {
        // A path of one point has no piece: its piece stays empty and the point is the answer.
        if (mSamples.size() < 2) return mSamples.front();
        FindPiece(distance);
    }
    const Piece& piece = mPiece;
    const float fraction = piece.perLength > 0 ? (distance - piece.from) * piece.perLength : 1.0f;
    if (mType == PathType::Linear || fraction < 0 || fraction > 1)
        return tween_values::Along(piece.start, tween_values::Difference(piece.start, piece.end), fraction);
    // Inside a piece the curve itself is followed, its parameter spread evenly over the piece.
    const float t = piece.curveFrom + fraction * piece.curveSpan;
    const Vector3* c = piece.cubic;
    return ((c[3] * t + c[2]) * t + c[1]) * t + c[0];
}

int PathTweener::ReachedWaypoint(float distance, bool backwards) {
    // Travelling back, the first way point at or beyond the distance; forth, the last at or
    // before it; either with the slack.
    const float shifted = backwards ? distance - kSlack : distance + kSlack;
    const bool kept = backwards ? mReached.after < shifted && shifted <= mReached.upTo
                                : mReached.after <= shifted && shifted < mReached.upTo;
    if (kept && mReached.backwards == backwards) return mReached.index;
    const auto count = static_cast<int>(mWaypointLengths.size());
    int index = backwards ? count - 1 : 0;
    if (backwards) {
        for (int i = 0; i < count; ++i) {
            if (mWaypointLengths[static_cast<std::size_t>(i)] >= shifted) {
                index = i;
                break;
            }
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            if (mWaypointLengths[static_cast<std::size_t>(i)] <= shifted) {
                index = i;
                break;
            }
        }
    }
    // The distances that give the same way point lie between it and its neighbour on the side
    // travelled towards.
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const auto at = [this](int i) { return mWaypointLengths[static_cast<std::size_t>(i)]; };
    if (backwards) {
        mReached.after = index == 0 ? -kUnbounded : at(index - 1);
        mReached.upTo = index == count - 1 ? kUnbounded : at(index);
    } else {
        mReached.after = index == 0 ? -kUnbounded : at(index);
        mReached.upTo = index == count - 1 ? kUnbounded : at(index + 1);
    }
    mReached.index = index;
    mReached.backwards = backwards;
    return index;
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
    const float distance = eased * mPathLength;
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
    // Standing on the way point reached last passes none.
    const int reached = ReachedWaypoint(distance, backwards);
    if (reached != mLastWaypoint) PassWaypoints(reached, backwards);
}

void PathTweener::GotoWaypoint(int index, bool andPlay) {
    ForceInit();
    if (mWaypointLengths.empty() || PathLength() <= 0) return;
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(mWaypointLengths.size()) - 1));
    GotoTime(mWaypointLengths[clamped] / PathLength() * loopLength(), andPlay);
}

}  // namespace engine

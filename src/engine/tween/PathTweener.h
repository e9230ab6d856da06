#pragma once
// A tween along way points in 3D, starting from the value the getter gives when the tween starts
// (a first way point equal to that start is not repeated). Segments are straight or uniform
// Catmull-Rom curves; each is measured on `resolution` straight pieces, and the tween moves at one
// speed along that measured length, so with resolution 1 a curved segment is timed by its chord.
// A relative path's points are offsets from the start; incremental loops move the path on by its
// end minus its start each loop. Way points are indexed from the start point (0) on; the way-point
// callback fires with each index the tween passes, in the direction it travels (descending on the
// way back of a yoyo loop), but not for the states a jump (GotoTime, GotoWaypoint) skips.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class PathType { Linear = 0, CatmullRom = 1 };
// How a path orients what follows it: the player orients nothing, so the mode is kept for callers
// only; Ignore is the mode that leaves every axis of the rotation alone.
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
// Axes as bit flags.
enum AxisConstraint : int { AxisNone = 0, AxisX = 2, AxisY = 4, AxisZ = 8, AxisW = 16 };

class PathTweener final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    using WaypointCallback = std::function<void(int index)>;

    // Made playing and handed to the TweenManager; the bound object is also its target.
    static std::shared_ptr<PathTweener> To(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration,
                                           Object* bound = nullptr);

    // These shape the path and are read when the tween starts (or at ForceInit).
    PathTweener& SetPathType(PathType type);
    PathTweener& SetPathMode(PathMode mode);
    PathTweener& SetResolution(int resolution);
    // The duration given at creation is then a speed in units per second.
    PathTweener& SetSpeedBased(bool speedBased = true);
    // Ends back at the start point.
    PathTweener& SetClosed(bool closed = true);
    // Axes (AxisConstraint bits) of the position that keep their start value.
    PathTweener& SetLockPosition(int axes);
    // Kept for callers, like the path mode: nothing is oriented.
    PathTweener& SetLockRotation(int axes);
    PathTweener& OnWaypointChange(WaypointCallback callback);

    // Jumps to way point `index` (clamped) of the current loop.
    void GotoWaypoint(int index, bool andPlay = false);

    // The points travelled, the start included; filled when the tween starts.
    const std::vector<Vector3>& points() const { return mPoints; }
    PathType pathType() const { return mType; }
    PathMode pathMode() const { return mMode; }
    int lockRotation() const { return mLockRotation; }
    // The measured length of the path; 0 before it starts.
    float PathLength() const { return mPathLength; }

private:
    PathTweener(Getter getter, Setter setter, std::vector<Vector3> wayPoints, float duration, Object* bound);

    // The measured piece PointAt found last and what evaluating inside it reads, so that a tween
    // moving within one piece reaches none of the vectors below. It serves the distances above
    // `after` up to `upTo`; the first piece serves any below, the last any beyond.
    struct Piece {
        float after = 1;
        float upTo = 0;
        // The path's length at the piece's start, and the inverse of the piece's own length (0
        // for a piece of none).
        float from = 0;
        float perLength = 0;
        // The segment's curve parameter where the piece begins, and its growth over the piece.
        float curveFrom = 0;
        float curveSpan = 1;
        // The piece's end points, and the segment's curve as a cubic in its parameter t:
        // cubic[0] + cubic[1] t + cubic[2] t² + cubic[3] t³, so that a frame does not rebuild
        // the terms from the four curve points.
        Vector3 start;
        Vector3 end;
        Vector3 cubic[4];
    };
    // The way point ReachedWaypoint gave last, for the travel direction `backwards` and the
    // distances (shifted by the slack) from `after` on or up to `upTo`, as the direction counts
    // them; none until it first ran.
    struct Reached {
        float after = 1;
        float upTo = 0;
        int index = 0;
        bool backwards = false;
    };

    void Begin() override;
    void Apply(float eased, int loop) override;
    // Sets the loop's length from the given duration, the path's length and the speed basing.
    void Retime();
    // The point `distance` along the measured path; beyond either end the end piece goes on straight.
    Vector3 PointAt(float distance);
    // Fills mPiece with the piece holding `distance`.
    void FindPiece(float distance);
    // The curve points of segment `segment`, p0 to p3.
    void CurvePoints(std::size_t segment, Vector3 (&points)[4]) const;
    // The curve of segment `segment` at local parameter t in 0..1.
    Vector3 Evaluate(std::size_t segment, float t) const;
    // The way point the tween stands on or has last passed at `distance`, travelling back or forth.
    int ReachedWaypoint(float distance, bool backwards);
    void PassWaypoints(int reached, bool backwards);

    // What each advance reads comes first.
    Setter mSet;
    // The points travelled, the start included; filled when the tween starts.
    std::vector<Vector3> mPoints;
    float mPathLength = 0;
    PathType mType = PathType::Linear;
    int mLockPosition = AxisNone;
    int mLastWaypoint = -1;
    Reached mReached;
    Piece mPiece;
    WaypointCallback mOnWaypoint;

    // The measured pieces: their end points and the path's length up to each.
    std::vector<Vector3> mSamples;
    std::vector<float> mSampleLengths;
    // The path's length up to each way point.
    std::vector<float> mWaypointLengths;

    Getter mGet;
    std::vector<Vector3> mWayPoints;
    // Seconds, or units per second when speed based.
    float mGiven;
    PathMode mMode = PathMode::Full3D;
    int mResolution = 10;
    bool mSpeedBased = false;
    bool mClosed = false;
    int mLockRotation = AxisNone;
};

}  // namespace engine

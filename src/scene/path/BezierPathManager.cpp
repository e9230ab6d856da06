/*
 * Turns way points with two handles each into a sampled curve. CreateChild takes the way points,
 * from a caller or from a loaded template through TakeTemplatePoints, rebuilds BezierPoints and
 * then PathPoints, which GetPathPoints hands out. PathPoints is a snapshot: a way point moved
 * later shows only after BuildPathPoints runs again. GetPointIndex maps a sample back to its way
 * point by counting samples per segment, so SamplesAdded and the loop in BuildPathPoints must
 * follow the same rule.
 */
#include "scene/path/BezierPathManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace PathLibTools {
namespace {

using engine::Vector3;

constexpr float kSamplesPerDetail = 10;

// The four weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points
// 0.125, 0.375, 0.375 and 0.125.
Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// The samples a segment adds to PathPoints: a whole n ends on the next way point, which the next
// segment begins with, so n of its n + 1 samples count; a fractional n stops short and adds
// ceil(n); n = 0 adds its first point and a negative n nothing.
int SamplesAdded(float n) {
    // Detail 1 gives n = 10: samples 0 to 10 are taken and 10 count here. Detail 0.25 gives n =
    // 2.5: samples 0, 1 and 2 are taken and all 3 count.
    if (n < 0) return 0;
    return n == 0 ? 1 : static_cast<int>(std::ceil(n));
}

// An unset or destroyed transform counts as the origin.
Vector3 PositionOf(const engine::Weak<engine::Transform>& point) { return point ? point->position() : Vector3{}; }

}  // namespace

float BezierPathManager::DetailOf(std::size_t segment) const {
    return CustomDetail && segment < SegmentDetail.size() ? SegmentDetail[segment] : PathDetail;
}

void BezierPathManager::BuildPathPoints() {
    std::vector<Vector3> samples;
    // Comparing i + 1 with the size avoids an unsigned underflow on an empty list; fewer than two
    // way points give no segment.
    for (std::size_t i = 0; i + 1 < BezierPoints.size(); ++i) {
        const BezierPoint& from = BezierPoints[i];
        const BezierPoint& to = BezierPoints[i + 1];
        const Vector3 p0 = PositionOf(from.Wp), p1 = PositionOf(from.Cp[1]);
        const Vector3 p2 = PositionOf(to.Cp[0]), p3 = PositionOf(to.Wp);
        const float n = DetailOf(i) * kSamplesPerDetail;
        // Handled apart because the loop below would compute 0 / 0 for its first sample.
        if (n == 0) {
            samples.push_back(p0);
            continue;
        }
        // A whole n reaches t = 1 exactly, n = 2.5 stops at t = 0.8, and a negative n fails the
        // test at once.
        for (int j = 0; static_cast<float>(j) <= n; ++j) samples.push_back(Bezier(p0, p1, p2, p3, static_cast<float>(j) / n));
    }
    PathPoints.clear();
    for (const Vector3& sample : samples) {
        // This drops the doubled point where two segments join. The search covers all kept points,
        // so the cost grows with the square of the sample count.
        if (std::find(PathPoints.begin(), PathPoints.end(), sample) == PathPoints.end()) PathPoints.push_back(sample);
    }
}

std::vector<Vector3> BezierPathManager::GetPathPoints(bool useInLocal) const {
    if (!useInLocal) return PathPoints;
    std::vector<Vector3> local;
    local.reserve(PathPoints.size());
    // The samples were built from world positions, hence the conversion.
    for (const Vector3& point : PathPoints) local.push_back(transform().InverseTransformPoint(point));
    return local;
}

int BezierPathManager::GetPointCount() const { return static_cast<int>(BezierPoints.size()); }

int BezierPathManager::GetPointIndex(int sample) const {
    int count = 0;
    for (std::size_t i = 0; i < BezierPoints.size(); ++i) {
        // With three way points at detail 1, count runs 0, 10, 20: sample 10 gives way point 1,
        // sample 20 gives 2 and sample 15 gives -1.
        if (count == sample) return static_cast<int>(i);
        if (i + 1 < BezierPoints.size()) count += SamplesAdded(DetailOf(i) * kSamplesPerDetail);
    }
    return -1;
}

engine::Transform* BezierPathManager::GetPoint(int index) const {
    return index >= 0 && index < static_cast<int>(BezierPoints.size()) ? BezierPoints[static_cast<std::size_t>(index)].Wp.get()
                                                                       : nullptr;
}

std::vector<engine::Transform*> BezierPathManager::GetTransforms() const {
    std::vector<engine::Transform*> transforms;
    for (const BezierPoint& point : BezierPoints) transforms.push_back(point.Wp.get());
    return transforms;
}

void BezierPathManager::CreateChild(const std::vector<engine::Transform*>& transforms, bool makeChildren) {
    // The check comes first so that a refused list leaves the previous path untouched.
    if (!TakePoints(transforms, makeChildren)) return;
    Points.assign(transforms.begin(), transforms.end());
    BezierPoints.clear();
    for (engine::Transform* point : transforms) {
        BezierPoint bezier{point, {}};
        // A way point with fewer than two children keeps the remaining handles unset.
        for (int c = 0; c < 2 && c < point->childCount(); ++c) bezier.Cp[static_cast<std::size_t>(c)] = point->GetChild(c);
        BezierPoints.push_back(bezier);
    }
    BuildPathPoints();
}

void BezierPathManager::TakeTemplatePoints() {
    // Collected into a separate list because CreateChild overwrites Points; unresolved entries are
    // left out.
    std::vector<engine::Transform*> transforms;
    for (const auto& point : Points) {
        if (point) transforms.push_back(point.get());
    }
    if (!transforms.empty()) CreateChild(transforms, false);
}

// The template's "BezierPoints" entry fills the base's Points, and the Loaded hook then builds the
// curve from them.
const engine::FieldTable<BezierPathManager>& BezierPathManager::Fields() {
    // The way points by path; their handles are their first two children.
    static const auto table = engine::FieldTable<BezierPathManager>()
                                  .ReferenceList<engine::Transform>("BezierPoints", &BezierPathManager::Points)
                                  .Value("BezierColor", &BezierPathManager::BezierColor)
                                  .Value("ConnectHandles", &BezierPathManager::ConnectHandles)
                                  .Value("ShowHandles", &BezierPathManager::ShowHandles)
                                  .Value("CustomDetail", &BezierPathManager::CustomDetail)
                                  .Value("PathDetail", &BezierPathManager::PathDetail)
                                  .Value("SegmentDetail", &BezierPathManager::SegmentDetail)
                                  .Loaded(&BezierPathManager::TakeTemplatePoints);
    return table;
}

}  // namespace PathLibTools

#pragma once
// A path of cubic Bézier segments: each way point carries two control handles, the first shaping
// the curve that arrives at it, the second the curve that leaves it. Segment i is sampled at
// n = detail x 10 even steps (detail: SegmentDetail[i] with CustomDetail, else PathDetail; a segment
// past the end of SegmentDetail uses PathDetail), every sample kept unless it repeats an earlier one
// exactly; n = 0 gives the segment's first point only, a negative n nothing. PathPoints is computed
// when the way points are set (CreateChild, or a template's way points once they resolve); the
// base's Points mirror the way points, so a template names them once. Main thread only.
#include <array>
#include <vector>

#include "scene/path/PathManager.h"

namespace PathLibTools {

struct BezierPoint {
    engine::Weak<engine::Transform> Wp;
    std::array<engine::Weak<engine::Transform>, 2> Cp;
};

class BezierPathManager final : public PathManager {
public:
    std::vector<BezierPoint> BezierPoints;
    engine::Color BezierColor{1, 1, 0, 1};
    bool ConnectHandles = true;
    bool ShowHandles = true;
    bool CustomDetail = false;
    float PathDetail = 1;
    std::vector<float> SegmentDetail;
    std::vector<engine::Vector3> PathPoints;

    // PathPoints, in the manager's local space when useInLocal is set.
    std::vector<engine::Vector3> GetPathPoints(bool useInLocal = false) const override;
    int GetPointCount() const override;
    // The way point lying at a sample index of PathPoints; -1 between way points. Walks the
    // segments with the sampling's own detail rule; the sample after the last segment is the last
    // way point.
    int GetPointIndex(int sample) const override;
    engine::Transform* GetPoint(int index) const override;
    std::vector<engine::Transform*> GetTransforms() const;
    // The base checks, then one BezierPoint per transform with its first two children as handles.
    void CreateChild(const std::vector<engine::Transform*>& transforms, bool makeChildren = false) override;
    // Samples the curve again from the way points' current positions.
    void BuildPathPoints();

    static const engine::FieldTable<BezierPathManager>& Fields();

private:
    // The template's way points (in Points) become the Bézier points.
    void TakeTemplatePoints();
    float DetailOf(std::size_t segment) const;
};

}  // namespace PathLibTools

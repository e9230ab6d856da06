/*
 * Gathers path lines as point pairs in one static list. DrawStraight appends a pair for each step,
 * DrawCurved smooths the points through SubdivisionCurved first, and the list grows until
 * ClearSegments empties it.
 */
#include "scene/path/GizmosTools.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/CatmullRom.h"
#include "engine/runtime/MainThread.h"

namespace PathLibTools {
namespace {

using engine::Vector3;

constexpr int kSamplesPerPoint = 10;

std::vector<GizmosTools::Segment>& recorded() {
    assert(engine::MainThread::IsMainThread());
    static std::vector<GizmosTools::Segment> segments;
    return segments;
}

// The spline through the padded points at t in 0..1: u = (m - 3) t picks segment a (at most m - 4).
Vector3 Interpolate(const std::vector<Vector3>& padded, float t) {
    const int m = static_cast<int>(padded.size());
    const float u = static_cast<float>(m - 3) * t;
    // At t = 1, floor(u) is m - 3, whose fourth point would lie past the end; the cap keeps the
    // last segment with local = 1. With m = 5, t = 0.75 gives u = 1.5, so a = 1 and local = 0.5.
    const int a = std::min(static_cast<int>(std::floor(u)), m - 4);
    const float local = u - static_cast<float>(a);
    const auto at = [&](int i) { return padded[static_cast<std::size_t>(a + i)]; };
    return engine::CatmullRom(at(0), at(1), at(2), at(3), local);
}

}  // namespace

void GizmosTools::DrawStraight(const std::vector<Vector3>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) recorded().emplace_back(points[i - 1], points[i]);
}

void GizmosTools::DrawCurved(const std::vector<Vector3>& points) { DrawStraight(SubdivisionCurved(points)); }

std::vector<Vector3> GizmosTools::SubdivisionCurved(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    std::vector<Vector3> padded;
    padded.reserve(points.size() + 2);
    // A Catmull-Rom segment runs only between its two middle points, so the ends are doubled for
    // the curve to reach them.
    padded.push_back(points.front());
    padded.insert(padded.end(), points.begin(), points.end());
    padded.push_back(points.back());
    // Three points are padded to five, giving 50 steps and 51 samples.
    const int steps = static_cast<int>(padded.size()) * kSamplesPerPoint;
    std::vector<Vector3> curve;
    curve.reserve(static_cast<std::size_t>(steps) + 1);
    for (int j = 0; j <= steps; ++j) curve.push_back(Interpolate(padded, static_cast<float>(j) / static_cast<float>(steps)));
    return curve;
}

const std::vector<GizmosTools::Segment>& GizmosTools::Segments() { return recorded(); }
void GizmosTools::ClearSegments() { recorded().clear(); }

}  // namespace PathLibTools

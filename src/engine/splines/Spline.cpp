#include "engine/splines/Spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/math/CatmullRom.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

void CheckIndex(int index, std::size_t limit) {
    if (index < 0 || static_cast<std::size_t>(index) > limit) throw std::out_of_range("Spline knot index out of range.");
}

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

Spline::ChangeEvent& Spline::Changed() {
    assert(MainThread::IsMainThread());
    static ChangeEvent event;
    return event;
}

void Spline::Add(const SplineKnot& knot) {
    mKnots.push_back(knot);
    Changed().Invoke(*this, count() - 1, SplineModification::KnotInserted);
}

void Spline::Insert(int index, const SplineKnot& knot) {
    CheckIndex(index, mKnots.size());
    mKnots.insert(mKnots.begin() + index, knot);
    Changed().Invoke(*this, index, SplineModification::KnotInserted);
}

void Spline::SetKnot(int index, const SplineKnot& knot) {
    if (mKnots.empty()) throw std::out_of_range("Spline knot index out of range.");
    CheckIndex(index, mKnots.size() - 1);
    mKnots[static_cast<std::size_t>(index)] = knot;
    Changed().Invoke(*this, index, SplineModification::KnotModified);
}

void Spline::RemoveAt(int index) {
    if (mKnots.empty()) throw std::out_of_range("Spline knot index out of range.");
    CheckIndex(index, mKnots.size() - 1);
    mKnots.erase(mKnots.begin() + index);
    Changed().Invoke(*this, index, SplineModification::KnotRemoved);
}

void Spline::Clear() {
    mKnots.clear();
    Changed().Invoke(*this, -1, SplineModification::ClearedKnots);
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (mKnots.empty()) return {};
    if (mKnots.size() == 1) return mKnots.front().position;
    const auto segments = static_cast<float>(mKnots.size() - 1);
    const float scaled = std::clamp(t, 0.0f, 1.0f) * segments;
    const auto first = std::min(static_cast<std::size_t>(std::floor(scaled)), mKnots.size() - 2);
    return Segment(first, scaled - static_cast<float>(first));
}

Vector3 Spline::Segment(std::size_t first, float t) const {
    const SplineKnot& a = mKnots[first];
    const SplineKnot& b = mKnots[first + 1];
    if (a.tangentOut || b.tangentIn) {
        return Bezier(a.position, a.position + a.tangentOut.value_or(Vector3{}), b.position + b.tangentIn.value_or(Vector3{}),
                      b.position, t);
    }
    const Vector3& before = first > 0 ? mKnots[first - 1].position : a.position;
    const Vector3& after = first + 2 < mKnots.size() ? mKnots[first + 2].position : b.position;
    return CatmullRom(before, a.position, b.position, after, t);
}

}  // namespace engine

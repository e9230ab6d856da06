#pragma once
// One spline: an ordered list of knots, evaluated over a normalised t from 0 (the first knot) to
// 1 (the last), each segment between two knots taking an equal share of t. A segment whose ends
// carry tangents (the first knot's out, the second's in, given relative to their knots) is a cubic
// Bezier; one without is the uniform Catmull-Rom curve through the neighbouring knots (the end
// knots stand in for missing neighbours). Every edit raises the spline library's change event with
// the spline, the knot index it touched and the kind of edit, after the edit. Main thread only.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"

namespace engine {

struct SplineKnot {
    SplineKnot() = default;
    SplineKnot(const Vector3& position, std::optional<Vector3> tangentIn = std::nullopt,
               std::optional<Vector3> tangentOut = std::nullopt)
        : position(position), tangentIn(tangentIn), tangentOut(tangentOut) {}

    Vector3 position;
    std::optional<Vector3> tangentIn;
    std::optional<Vector3> tangentOut;

    bool operator==(const SplineKnot&) const = default;
};

// A knot in a template: [position, tangentIn or null, tangentOut or null].
template <>
struct FieldCodec<SplineKnot>
    : MemberArray<SplineKnot, &SplineKnot::position, &SplineKnot::tangentIn, &SplineKnot::tangentOut> {};

enum class SplineModification { KnotModified = 0, KnotInserted = 1, KnotRemoved = 2, ClearedKnots = 3 };

class Spline {
public:
    using ChangeEvent = Event<const Spline&, int, SplineModification>;
    // Raised for every spline; listeners compare the spline by identity.
    static ChangeEvent& Changed();

    Spline() = default;
    explicit Spline(std::vector<SplineKnot> knots) : mKnots(std::move(knots)) {}
    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;

    const std::vector<SplineKnot>& knots() const { return mKnots; }
    int count() const { return static_cast<int>(mKnots.size()); }

    void Add(const SplineKnot& knot);
    // An index outside 0..count (insert) or 0..count-1 (set, remove) throws std::out_of_range.
    void Insert(int index, const SplineKnot& knot);
    void SetKnot(int index, const SplineKnot& knot);
    void RemoveAt(int index);
    void Clear();

    // The zero point without knots, the knot itself with one; t is clamped to 0..1.
    Vector3 EvaluatePosition(float t) const;

private:
    Vector3 Segment(std::size_t first, float t) const;

    std::vector<SplineKnot> mKnots;
};

}  // namespace engine

/*
 * Prepares the times and up directions of a path and evaluates poses along it. Preparation
 * measures the path into the caller's scratch spans, then divides the running distances by the
 * total, so times grow from 0 towards 1. Evaluation turns engine ticks into a fraction of the
 * path, finds the segment, blends its points and packed ups with the same local fraction, and
 * finally makes the up perpendicular to the direction. Constant-motion paths bypass all this and
 * extrapolate from four stored entries. No state survives a call, and the spans must cover every
 * entry that the start index and path length reach.
 */
#include "gpu_instancing/Pathing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/Truncate.h"

namespace GPUInstance::Pathing {

using engine::Quaternion;
using engine::Vector3;

namespace {

// A path holds at most this many points.
constexpr int kMaxPathPoints = 64;
// Scale of an instance's start offset on its path: 10000 stands for one whole completion time.
constexpr std::uint64_t kFractionScale = 10000;

// Keeps the magnitude alone; the sign travels in a separate bit. 0.5 scales to 127.5 and is stored
// as 127. The clamp holds components beyond 1 at 255, so they cannot run into the next byte.
std::uint32_t Byte(float component) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(TruncateToInt64(std::fabs(component) * 255.0f), 0, 255));
}
// Undoes Byte to within one step of 1/255: a stored 127 comes back as about 0.498, negated when
// its sign bit is set.
float Component(std::uint32_t bits, int shift, int signBit) {
    const float magnitude = static_cast<float>((bits >> shift) & 0xFFu) * (1.0f / 255.0f);
    return (bits >> signBit) & 1u ? -magnitude : magnitude;
}

std::size_t At(int start_index, int k) { return static_cast<std::size_t>(start_index + k); }

int RequireCount(int count, std::size_t length) {
    // A negative count means the whole span, so it goes with a start index of 0.
    const int n = count < 0 ? static_cast<int>(length) : count;
    if (n < 2) throw Error("Error, must use atleast 2 points!");
    return n;
}

// An index one step on, where `count` wraps to 0 on a loop and otherwise stays at `from`.
int Next(int from, int count, bool loop) {
    // With 4 points, the step from 3 leads to 0 on a loop and stays at 3 on an open path.
    const int next = from + 1;
    return next < count ? next : (loop ? 0 : from);
}

Vector3 Averaged(const Vector3& previous, const Vector3& point, const Vector3& next, float avg_weight) {
    // The three weights add up to 1. A weight of 0.5 leaves 0.25 for each neighbour, and a weight
    // of 1 returns the point unchanged.
    const float e = (1 - avg_weight) * 0.5f;
    return (previous + next) * e + point * avg_weight;
}

// Pins times outside the path to just inside its ends, so 1.7 becomes 0.9999999 and still falls in
// the last segment of an open path whose last point has time 1.
float ClampPathTime(float t) {
    if (t <= 0) return 0.0000001f;
    if (t >= 1) return 0.9999999f;
    return t;
}

// A segment whose horizontal extent is under 0.001 on both axes goes straight up or down.
bool IsVertical(const Vector3& d) { return std::fabs(d.x) < 0.001f && std::fabs(d.z) < 0.001f; }

// The up at a point whose outgoing segment d is vertical: the up before it when that segment was
// vertical too, else pointing back horizontally along the segment before.
Vector3 VerticalUp(const Vector3& previous, bool previousVertical, const Vector3& upBefore) {
    // A path that runs along +x and then climbs gets the up (-1, 0, 0) where the climb starts.
    return previousVertical ? upBefore : Vector3(-previous.x, 0, -previous.z).normalized();
}

void RequireValidTime(float t) {
    if (!std::isfinite(t)) throw Error("Error, path time was calculated to be invalid. Please you a well defined path");
}

// The ups of a path packed as its record holds them, from its point 0.
struct PackedUps {
    // Fixed storage spares a heap allocation per evaluation. The span below points into this
    // object and is valid only while it lives.
    std::array<float, kMaxPathPoints> ups{};
    std::size_t count = 0;
    std::span<const float> span() const { return std::span<const float>(ups).first(count); }
};
PackedUps Pack(const Path& p, std::span<const Vector3> path_up, int start_index) {
    PackedUps packed;
    // The clamp keeps the loop inside the array; a length of zero or less gives an empty span.
    packed.count = static_cast<std::size_t>(std::clamp(p.Length(), 0, kMaxPathPoints));
    for (std::size_t k = 0; k < packed.count; ++k) packed.ups[k] = PackDirection(path_up[At(start_index, static_cast<int>(k))]);
    return packed;
}

}  // namespace

// x takes bits 16-23, y bits 8-15 and z bits 0-7, with their signs in bits 24, 25 and 26. (0, -1,
// 0) packs to 0x0200FF00.
std::uint32_t PackDirectionBits(const Vector3& v) {
    std::uint32_t bits = Byte(v.x) << 16 | Byte(v.y) << 8 | Byte(v.z);
    if (v.x < 0) bits |= 1u << 24;
    if (v.y < 0) bits |= 1u << 25;
    if (v.z < 0) bits |= 1u << 26;
    return bits;
}

// The float is only a carrier for the bits, and arithmetic on it would destroy the direction. Bits
// 27-31 stay zero, so the exponent is never all ones and the pattern is never a NaN or an
// infinity.
float PackDirection(const Vector3& v) { return std::bit_cast<float>(PackDirectionBits(v)); }

// The result is not renormalized; the blending code does that after mixing two of them.
Vector3 UnpackDirection(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return {Component(bits, 16, 24), Component(bits, 8, 25), Component(bits, 0, 26)};
}

// The tolerance is absolute. Near 1000, neighbouring floats already lie about 0.00006 apart, so
// there it amounts to exact equality.
bool fequal(float value, float compare) { return std::fabs(value - compare) < 0.00001f; }

engine::Vector4 mulv4(const engine::Vector4& a, const engine::Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

void sincos(const Vector3& v, Vector3& s, Vector3& c) {
    s = {std::sin(v.x), std::sin(v.y), std::sin(v.z)};
    c = {std::cos(v.x), std::cos(v.y), std::cos(v.z)};
}

// Angles are in radians. The result equals Y times X times Z in MulQuaternion's order, so the z
// turn applies first, then x, then y. (0, pi, 0) gives about (0, 1, 0, 0), a half turn about y.
Quaternion QuaternionFromEuler(const Vector3& v) {
    Vector3 s, c;
    sincos(v * 0.5f, s, c);
    return {s.x * c.y * c.z + c.x * s.y * s.z, c.x * s.y * c.z - c.y * s.x * s.z, c.y * c.x * s.z - s.x * s.y * c.z,
            c.x * c.y * c.z + s.x * s.y * s.z};
}

// The Hamilton product: as a rotation it applies b first and then a, so the operands cannot be
// swapped.
Quaternion MulQuaternion(const Quaternion& a, const Quaternion& b) {
    return {a.x * b.w + a.y * b.z + a.w * b.x - a.z * b.y, a.y * b.w + a.z * b.x + a.w * b.y - a.x * b.z,
            a.z * b.w + a.x * b.y + a.w * b.z - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ApplyAngularVelocity(const Quaternion& q, const Vector3& w, float dt) {
    if (std::fabs(dt) < 0.00001f) return q;
    // The turn is the right operand, so it happens about the body's own axes. w * dt is read as
    // Euler angles in radians.
    return MulQuaternion(q, QuaternionFromEuler(w * dt));
}

// Writes the measured points to tmp and the distance run up to each of them to tmp2, both from
// element 0 whatever the start index, and returns the total length. Both scratch spans need at
// least Length entries. The unaveraged corners of a unit square give distances 0, 1, 2, 3 and a
// total of 3 when open, 4 when looped.
float WeightedSumAndDist(const Path& p, std::span<const Vector3> path, std::span<Vector3> tmp, std::span<float> tmp2,
                         int start_index) {
    const int n = p.Length();
    if (n < 1) return 0;
    const auto P = [&](int k) { return path[At(start_index, k)]; };
    const auto local = [](int k) { return static_cast<std::size_t>(k); };
    if (!p.avg_path()) {
        for (int k = 0; k < n; ++k) tmp[local(k)] = P(k);
    } else {
        if (n == 2) throw Error("Error, cannot average paths that only have 2 points!");
        // A single point is its own average.
        tmp[0] = n > 1 && p.loop() ? Averaged(P(n - 1), P(0), P(1), p.AvgWeight) : P(0);
        // Neighbours come from the source array, not from tmp, so an averaged point does not feed
        // into the next average. The ends of an open path stay exactly where they were given.
        for (int k = 1; k < n - 1; ++k) tmp[local(k)] = Averaged(P(k - 1), P(k), P(k + 1), p.AvgWeight);
        if (n > 1) tmp[local(n - 1)] = p.loop() ? Averaged(P(n - 2), P(n - 1), P(0), p.AvgWeight) : P(n - 1);
    }
    tmp2[0] = 0;
    for (int k = 1; k < n; ++k) tmp2[local(k)] = tmp2[local(k - 1)] + (tmp[local(k)] - tmp[local(k - 1)]).magnitude();
    float total = tmp2[local(n - 1)];
    // The closing segment counts on a loop. The last point's time then stays below 1, and the
    // remainder is spent travelling back to point 0.
    if (p.loop()) total += (tmp[0] - tmp[local(n - 1)]).magnitude();
    return total;
}

void CalcPathT(const Path& p, std::span<const Vector3> path, std::span<float> path_t, std::span<Vector3> tmp, std::span<float> tmp2,
               int start_index, int path_t_start_index) {
    // A constant-motion path keeps the w of its start rotation in entry 2 of the time array, which
    // the times would overwrite.
    if (p.use_constants()) return;
    const float d = WeightedSumAndDist(p, path, tmp, tmp2, start_index);
    // If the measured points all coincide, or there is just one, the total is 0 and the scale
    // infinite. The first time is then 0 times infinity, a NaN, which RequireValidTime refuses.
    const float scale = 1 / d;
    for (int k = 0; k < p.Length(); ++k) {
        float& t = path_t[At(path_t_start_index, k)];
        t = tmp2[static_cast<std::size_t>(k)] * scale;
        RequireValidTime(t);
    }
}

// Runs in point order because a vertical segment may copy the up of the point before it. Three
// points rising in a straight line therefore all end with almost_up when the path is open.
void CalcPathUp(const Path& p, std::span<const Vector3> path, std::span<Vector3> path_up, int start_index) {
    const int n = p.Length();
    if (n < 1) return;
    const auto P = [&](int k) { return path[At(start_index, k)]; };
    const auto up = [&](int k) -> Vector3& { return path_up[At(start_index, k)]; };
    if (n == 1) {
        up(0) = Vector3::up();
        return;
    }
    // A path that sets out vertically counts its first segment as vertical, so a second vertical
    // segment keeps almost_up rather than pointing back along a segment without horizontal extent.
    bool previousVertical = IsVertical(P(1) - P(0));
    up(0) = previousVertical ? almost_up : Vector3::up();
    Vector3 previous = P(1) - P(0);
    for (int k = 1; k < n - 1; ++k) {
        const Vector3 d = (P(k + 1) - P(k)).normalized();
        const bool vertical = IsVertical(d);
        up(k) = vertical ? VerticalUp(previous, previousVertical, up(k - 1)) : Vector3::up();
        // Updated after up(k) is written, since VerticalUp needs the segment that arrives at the
        // point, not the one that leaves it.
        previousVertical = vertical;
        previous = d;
    }
    // The last point of an open path has no outgoing segment and repeats the up before it.
    if (!p.loop()) {
        up(n - 1) = up(n - 2);
        return;
    }
    // On a loop the last point's outgoing segment is the one back to point 0.
    const Vector3 closing = P(0) - P(n - 1);
    up(n - 1) = IsVertical(closing) ? VerticalUp(previous, previousVertical, up(n - 2)) : Vector3::up();
}

// Computes times and ups together, tilting each up towards the inside of a bend by
// angle_up_modifier; a modifier of 0.0001 or less disables the tilt. The directions come from the
// measured points in tmp, so averaging also softens the bends that are seen here.
void CalcPathUpAndT(const Path& p, std::span<const Vector3> path, std::span<Vector3> path_up, std::span<float> path_t,
                    std::span<Vector3> tmp, std::span<float> tmp2, float angle_up_modifier, int start_index) {
    if (p.use_constants()) throw Error("Error, path uses constants!");
    const float d = WeightedSumAndDist(p, path, tmp, tmp2, start_index);
    const int n = p.Length();
    if (n < 1) return;
    // The measured points in the horizontal plane.
    const auto Q = [&](int k) {
        const Vector3& q = tmp[static_cast<std::size_t>(k)];
        return Vector3(q.x, 0, q.z);
    };
    const auto forward = [&](int k) {
        if (k < n - 1) return Q(k + 1) - Q(k);
        // An open path's last point reuses the segment that arrives at it. Forward and backward
        // are then opposite, so the end counts as straight and gets no tilt; backward does the
        // same for the first point.
        return p.loop() ? Q(0) - Q(k) : Q(k) - Q(k - 1);
    };
    const auto backward = [&](int k) {
        if (k > 0) return Q(k - 1) - Q(k);
        return p.loop() ? Q(n - 1) - Q(0) : Q(0) - Q(1);
    };
    for (int k = 0; k < n; ++k) {
        float& time = path_t[At(start_index, k)];
        time = tmp2[static_cast<std::size_t>(k)] / d;
        // A single point has no segment to turn or climb along: its up stays vertical.
        Vector3 u = Vector3::up();
        if (n > 1) {
            const Vector3 f = forward(k);
            if (angle_up_modifier > 0.0001f) {
                const Vector3 b = backward(k);
                // The angle between the way on and the way back: pi on a straight run, pi/2 at a
                // right-angled corner.
                const float a = std::acos(Vector3::Dot(f, b) / (f.magnitude() * b.magnitude()));
                // The bisector of the two directions, horizontal and pointing to the inner side of
                // the bend.
                const Vector3 inside = (f.normalized() + b.normalized()).normalized();
                // Rounding can push the cosine past -1 on a straight run, and a segment without
                // horizontal extent divides by zero. Both give NaN, which counts as no tilt. With
                // modifier 1, a right-angled corner gives t = 0.5, which leans the up 45 degrees
                // inwards.
                const float t = std::isnan(a) ? 0 : std::clamp((1 - a / std::numbers::pi_v<float>) * angle_up_modifier, 0.0f, 1.0f);
                u = Vector3::Lerp(Vector3::up(), inside, t).normalized();
            }
            // Overrides any tilt. The previous point's up is already final, because the loop
            // stores each one before moving on.
            if (IsVertical(f)) u = k > 0 ? path_up[At(start_index, k - 1)] : almost_up;
        }
        path_up[At(start_index, k)] = u;
        RequireValidTime(time);
    }
}

// Works from the source array without scratch spans. local_index counts from the path's point 0
// and must lie between 0 and Length - 1.
Vector3 GetPoint(const Path& p, std::span<const Vector3> path, int local_index, int start_index) {
    const auto P = [&](int k) { return path[At(start_index, k)]; };
    const int n = p.Length();
    if (!p.avg_path()) return P(local_index);
    // An open end is its own missing neighbour, so a single point is its own average.
    const int previous = local_index - 1 >= 0 ? local_index - 1 : (p.loop() ? n - 1 : local_index);
    const int next = local_index + 1 < n ? local_index + 1 : (p.loop() ? 0 : local_index);
    return Averaged(P(previous), P(local_index), P(next), p.AvgWeight);
}

// Finds the last point whose time lies before t_global and how far along its segment t_global is.
// Times must not decrease. With times 0, 0.25, 0.5, 0.75, a t_global of 0.6 gives index 2 and t =
// 0.4.
void CalcIndexAndT(const Path& p, float t_global, std::span<const float> path_t, int& index, float& t, int start_index) {
    const int n = p.Length();
    index = 0;
    for (int k = 0; k < n; ++k)
        if (path_t[At(start_index, k)] < t_global) index = k;
    const float t0 = path_t[At(start_index, index)];
    // The segment after the last point ends at time 1, which is the closing segment on a loop: 0.9
    // in the same example gives index 3 and t = 0.6.
    const float t1 = index + 1 < n ? path_t[At(start_index, index + 1)] : 1.0f;
    // Points sharing one time make a segment of no duration.
    t = t1 != t0 ? (t_global - t0) / (t1 - t0) : 0.0f;
}

void InterpolatePoints(std::span<const Vector3> points, int index, float t, Vector3& position, Vector3& direction, bool loop,
                       bool average, float avg_weight, bool smoothing, int start_index, int count) {
    count = RequireCount(count, points.size());
    const int i = index;
    // Four control points surround the segment, and averaging the outer two needs one more index
    // on either side. On a loop of 5 points, index 4 uses points 2, 3, 4, 0, 1, 2; on an open path
    // the indices stop at the ends.
    const int i0 = i - 1 >= 0 ? i - 1 : (loop ? count - 1 : i);
    const int im = i0 > 0 ? i0 - 1 : (loop ? count - 1 : i0);
    const int i2 = Next(i, count, loop), i3 = Next(i2, count, loop), i4 = Next(i3, count, loop);
    const auto P = [&](int k) { return points[At(start_index, k)]; };
    const auto A = [&](int before, int k, int after) { return Averaged(P(before), P(k), P(after), avg_weight); };

    const Vector3 c0 = average ? A(im, i0, i) : P(i0);
    // An open path's first point as c1 and last point as c2 stay unaveraged, as in
    // WeightedSumAndDist, so the curve starts and ends on the given points.
    const Vector3 c1 = average && (loop || i > 0) ? A(i0, i, i2) : P(i);
    const Vector3 c2 = average && (loop || i2 < count - 1) ? A(i, i2, i3) : P(i2);
    const Vector3 c3 = average ? A(i2, i3, i4) : P(i3);
    if (!smoothing) {
        position = c2 * t + c1 * (1 - t);
        direction = (c2 - c1).normalized();
        return;
    }
    // Coefficients of a Catmull-Rom spline: the curve passes through c1 at t = 0 and c2 at t = 1,
    // while c0 and c3 only shape its tangents.
    const Vector3 b = c2 - c0, c = c0 * 2 - c1 * 5 + c2 * 4 - c3, d = c1 * 3 - c2 * 3 + c3 - c0;
    position = (c1 * 2 + b * t + c * (t * t) + d * (t * t * t)) * 0.5f;
    // The derivative of the position above, b + 2ct + 3dt^2 halved, so the direction is tangent to
    // the curve.
    direction = ((b + c * (2 * t) + d * (3 * t * t)) * 0.5f).normalized();
}

void InterpolatePackedUp(int index, float t, bool loop, Vector3& up, std::span<const float> packed_up, int start_index, int count) {
    count = RequireCount(count, packed_up.size());
    const int j = index + 1 < count ? index + 1 : (loop ? 0 : count - 1);
    // Blending shortens the vector: two ups at right angles mixed half and half have length 0.71
    // before normalizing.
    up = (UnpackDirection(packed_up[At(start_index, index)]) * (1 - t) + UnpackDirection(packed_up[At(start_index, j)]) * t)
             .normalized();
}

void InterpolateUp(int index, float t, bool loop, Vector3& up, std::span<const Vector3> path_up, int start_index, int count) {
    count = RequireCount(count, path_up.size());
    const int j = index + 1 < count ? index + 1 : (loop ? 0 : count - 1);
    // Packing the two ups first gives the same byte rounding as a path whose ups are already
    // packed. The pair then acts as an open path of two points.
    const std::array<float, 2> packed{PackDirection(path_up[At(start_index, index)]), PackDirection(path_up[At(start_index, j)])};
    InterpolatePackedUp(0, t, false, up, packed, 0, 2);
}

// With a completion time of 20000 ticks, 50000 becomes 10000 on a loop and 19999 on an open path,
// which thus holds just before its end. A zero completion time returns before the modulo.
std::uint64_t ReducePathTicks(const Path& p, std::uint64_t ticks) {
    const std::uint64_t c = p.PathCompletionTicks();
    if (c == 0) return 0;
    return p.loop() || ticks < c ? ticks % c : c - 1;
}

float PathTimeOfTicks(const Path& p, std::uint64_t elapsed, std::uint32_t pathInstanceTicks) {
    const std::uint64_t c = p.PathCompletionTicks();
    if (c == 0) return 0;
    // The offset is a fraction in ten-thousandths, multiplied in 64 bits before dividing to keep
    // its precision. With c = 20000, an offset of 2500 adds 5000 ticks; 18000 elapsed then makes
    // 23000, which a loop reduces to 3000, a path time of 0.15.
    const std::uint64_t ticks = ReducePathTicks(p, elapsed + pathInstanceTicks * c / kFractionScale);
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(c));
}

float CalculatePathTime(const Path& p, std::uint32_t pathInstanceTicks, std::uint64_t path_start_tick, std::uint64_t Ticks,
                        std::uint32_t anim_speed) {
    // The speed is in tenths, so 10 is normal pace and 25 turns 10000 ticks into 25000. The
    // subtraction is unsigned: Ticks must not be earlier than path_start_tick.
    return PathTimeOfTicks(p, (Ticks - path_start_tick) * anim_speed / 10, pathInstanceTicks);
}

void OrientOnPath(const Path& p, Vector3& direction, Vector3& up) {
    if (p.yaw_only()) {
        direction = Vector3(direction.x, 0, direction.z).normalized();
        up = Vector3::up();
    }
    // Rebuilds up perpendicular to the direction, which itself stays as it is: direction (0, 0, 1)
    // with up (0, 1, 0.5) gives up (0, 1, 0). Parallel inputs would have a zero cross product,
    // hence the special ups on vertical segments.
    const Vector3 right = Vector3::Cross(up, direction).normalized();
    up = Vector3::Cross(direction, right).normalized();
}

void InterpolatePath(const Path& p, std::span<const Vector3> path, float t, Vector3& position, Vector3& direction, Vector3& up,
                     std::span<const float> packed_up, std::span<const float> path_t, int start_index) {
    int index = 0;
    float local = 0;
    // One index and local fraction serve both points and ups, so the two stay in step along the
    // path.
    CalcIndexAndT(p, ClampPathTime(t), path_t, index, local, start_index);
    InterpolatePoints(path, index, local, position, direction, p.loop(), p.avg_path(), p.AvgWeight, p.smoothing(), start_index,
                      p.Length());
    InterpolatePackedUp(index, local, p.loop(), up, packed_up, start_index, p.Length());
}

void CalculatePackedPathPositionDirection(const Path& p, std::span<const Vector3> path, float t, Vector3& position,
                                          Vector3& direction, Vector3& up, std::span<const float> packed_up,
                                          std::span<const float> path_t, int start_index) {
    if (p.use_constants()) throw Error("Error, function cannot compute constant motion!");
    if (p.look_at_camera()) throw Error("Error, function cannot compute look at camera without access to camera");
    InterpolatePath(p, path, t, position, direction, up, packed_up, path_t, start_index);
    OrientOnPath(p, direction, up);
}

void CalculatePathPositionDirection(const Path& p, std::span<const Vector3> path, float t, Vector3& position, Vector3& direction,
                                    Vector3& up, std::span<const Vector3> path_up, std::span<const float> path_t, int start_index) {
    // Constant-motion and look-at-camera paths skip the packing, because the call below throws for
    // them before it reads any up.
    const PackedUps packed = p.use_constants() || p.look_at_camera() ? PackedUps{} : Pack(p, path_up, start_index);
    // Every array from the path's point 0, as the packed ups are.
    CalculatePackedPathPositionDirection(p, path.subspan(static_cast<std::size_t>(start_index)), t, position, direction, up,
                                         packed.span(), path_t.subspan(static_cast<std::size_t>(start_index)), 0);
}

void CalculatePathPositionDirection(const Path& p, std::span<const Vector3> path, const InstanceData<InstanceProperties>& instance,
                                    std::uint64_t Ticks, const engine::Camera* camera, Vector3& position, Vector3& direction,
                                    Vector3& up, std::span<const Vector3> path_up, std::span<const float> path_t, int start_index) {
    // Handled first because this motion needs neither a path time nor a camera. The instance's
    // path speed and start offset play no part in it.
    if (p.use_constants()) {
        CalcConstantPathPositionAndDirection(p, path, instance.props_pathStartTick(), Ticks, position, direction, up, path_up,
                                             path_t, start_index);
        return;
    }
    // Tested before the outputs are written.
    if (p.look_at_camera() && camera == nullptr) throw Error("Error, the look at camera is null!");
    const float t = CalculatePathTime(p, instance.props_pathInstanceTicks(), instance.props_pathStartTick(), Ticks,
                                      instance.props_pathSpeedRaw());
    const PackedUps packed = Pack(p, path_up, start_index);
    InterpolatePath(p, path.subspan(static_cast<std::size_t>(start_index)), t, position, direction, up, packed.span(),
                    path_t.subspan(static_cast<std::size_t>(start_index)), 0);
    // The position still follows the path; only the axes come from the camera, with the direction
    // pointing back against its view. This precedes OrientOnPath so that yaw_only can still
    // flatten the direction.
    if (p.look_at_camera()) {
        const engine::Transform& view = camera->transform();
        direction = -view.forward();
        up = view.up();
    }
    OrientOnPath(p, direction, up);
}

void DebugDrawPath(const Path& p, std::span<const Vector3> path, std::span<const Vector3> path_up, std::span<const float> path_t,
                   int start_index, int n_samples, float line_scale) {
    for (int i = 0; i < n_samples; ++i) {
        Vector3 position, direction, up;
        // Samples start at 0 and stop short of 1: ten samples cover 0 to 0.9. Blue marks the
        // direction, green the up and red the right axis.
        CalculatePathPositionDirection(p, path, static_cast<float>(i) / static_cast<float>(n_samples), position, direction, up,
                                       path_up, path_t, start_index);
        const Vector3 right = Vector3::Cross(up, direction).normalized();
        engine::Debug::DrawLine(position, position + direction * line_scale, engine::Color{0, 0, 1, 1}, 0);
        engine::Debug::DrawLine(position, position + up * line_scale, engine::Color{0, 1, 0, 1}, 0);
        engine::Debug::DrawLine(position, position + right * line_scale, engine::Color{1, 0, 0, 1}, 0);
    }
}

void ConstantPathPose(std::span<const Vector3> path, std::span<const float> path_t, int start_index, float dt, Vector3& position,
                      Vector3& direction, Vector3& up) {
    const Vector3 w = path[At(start_index, 0)], v = path[At(start_index, 1)], x0 = path[At(start_index, 3)];
    const Vector3 q = path[At(start_index, 2)];
    // The rotation's x, y and z come from point 2, and its w from entry 2 of the time array.
    const Quaternion rotation = ApplyAngularVelocity({q.x, q.y, q.z, path_t[At(start_index, 2)]}, w, dt);
    // Straight motion from the start position: a velocity of (2, 0, 0) over 1.5 seconds moves it
    // by 3 along x.
    position = x0 + v * dt;
    direction = rotation * Vector3::forward();
    up = rotation * Vector3::up();
}

void CalcConstantPathPositionAndDirection(const Path&, std::span<const Vector3> path, std::uint64_t instance_ticks,
                                          std::uint64_t Ticks, Vector3& position, Vector3& direction, Vector3& up,
                                          std::span<const Vector3>, std::span<const float> path_t, int start_index) {
    // Both counts become float seconds before subtracting, so a start later than Ticks gives a
    // negative dt, not an unsigned wrap.
    const float dt = static_cast<float>(Ticks) * 0.0001f - static_cast<float>(instance_ticks) * 0.0001f;
    ConstantPathPose(path, path_t, start_index, dt, position, direction, up);
}

}  // namespace GPUInstance::Pathing

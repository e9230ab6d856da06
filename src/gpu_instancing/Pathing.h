#pragma once
// The path mathematics shared by the CPU and the compute program's path kernel: both evaluate a
// path through these same functions, so a CPU query stands exactly where the drawn instance does.
//
// Directions as the path records store them: a 32-bit pattern in a float slot. Bits 16-23 hold
// |x| x 255, bits 8-15 |y| x 255, bits 0-7 |z| x 255 (truncated, at most 255), bits 24, 25 and 26
// the signs of x, y and z; bits 27-31 are 0. (0, 1, 0) packs to 0xFF00. Unpacking gives each
// component as its byte / 255 with its sign. Ups are always blended from their packed form, so
// the CPU sees the 8-bit precision the GPU record holds.
//
// Arrays come with a start index: point k of a path is entry start_index + k. To normalise is to
// divide by the length above 1e-5 and to give the zero vector otherwise. Path times are ticks of
// 1/10,000 s; a path whose completion time is under a hundredth of a second (C = 0 ticks) stands
// at time 0. Misuse raises GPUInstance::Error with a fixed message; arrays already written stay
// written. Nothing reads a point outside its path: a path of one point has the up (0, 1, 0).
// Pure; any thread, except DebugDrawPath (main thread: the engine's debug lines).
#include <concepts>
#include <cstdint>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/TickSource.h"

namespace engine {
class Camera;
}

namespace GPUInstance::Pathing {

// The up of a path that sets out vertically: (0, 1, 0) tilted about 3 degrees toward +x.
inline const engine::Vector3 almost_up{0.052558836f, 0.9986178f, 0};

// The bit pattern; PackDirection is the same pattern as a float.
std::uint32_t PackDirectionBits(const engine::Vector3& v);
float PackDirection(const engine::Vector3& v);
engine::Vector3 UnpackDirection(float f);

// |value - compare| < 0.00001.
bool fequal(float value, float compare);
// The component-wise product.
engine::Vector4 mulv4(const engine::Vector4& a, const engine::Vector4& b);
// Component-wise sine and cosine.
void sincos(const engine::Vector3& v, engine::Vector3& s, engine::Vector3& c);

// The rotation of the half-angle products of v's sines and cosines (radians).
engine::Quaternion QuaternionFromEuler(const engine::Vector3& v);
// The Hamilton product a * b.
engine::Quaternion MulQuaternion(const engine::Quaternion& a, const engine::Quaternion& b);
// q turned by the angular velocity w (radians per second per axis) over dt seconds; q itself when
// |dt| < 0.00001.
engine::Quaternion ApplyAngularVelocity(const engine::Quaternion& q, const engine::Vector3& w, float dt);

// The arc length of the path, through its points averaged by AvgWeight when avg_path is set (an
// open path keeps its end points). tmp[k] receives point k as measured, tmp2[k] the distance along
// the path up to it (local entries from 0, so both hold at least Length entries); a loop adds the
// closing segment to the total. Averaging a path of two points is refused.
float WeightedSumAndDist(const Path& p, std::span<const engine::Vector3> path, std::span<engine::Vector3> tmp,
                         std::span<float> tmp2, int start_index);
// Point times from arc length: 0 at the first point, 1 at the last (below 1 on a loop). Nothing for
// a constant-motion path; a path without a length (one point, or all in one place) is refused.
void CalcPathT(const Path& p, std::span<const engine::Vector3> path, std::span<float> path_t, std::span<engine::Vector3> tmp,
               std::span<float> tmp2, int start_index, int path_t_start_index);
// Plain ups: (0, 1, 0), except along vertical segments, where the up points back horizontally
// along the last segment that was not vertical (almost_up when the path sets out vertically).
void CalcPathUp(const Path& p, std::span<const engine::Vector3> path, std::span<engine::Vector3> path_up, int start_index);
// Point times as CalcPathT (both arrays at start_index), and ups banked into the turns: at each
// point the up leans from vertical toward the inside of the turn by the weight (1 - angle / pi) x
// angle_up_modifier, clamped to 0..1, so a straight run stays vertical and modifier 0 keeps every
// up vertical; along a vertical segment a point keeps the up before it (almost_up at the first).
// Refuses a constant-motion path.
void CalcPathUpAndT(const Path& p, std::span<const engine::Vector3> path, std::span<engine::Vector3> path_up,
                    std::span<float> path_t, std::span<engine::Vector3> tmp, std::span<float> tmp2, float angle_up_modifier,
                    int start_index);
// Control point local_index of the path: the point itself, or averaged with its neighbours on an
// averaged path (an open path's ends count themselves as their missing neighbour).
engine::Vector3 GetPoint(const Path& p, std::span<const engine::Vector3> path, int local_index, int start_index);

// The segment holding normalised time t_global (the last point whose time is strictly below it,
// 0 when none is) and the local time within it; t = 0 when the segment has no duration.
void CalcIndexAndT(const Path& p, float t_global, std::span<const float> path_t, int& index, float& t, int start_index);

// Position and direction at local time t of segment `index` of `count` points (count below 0: the
// whole array), straight or as a Catmull-Rom spline through the (optionally averaged) points; an
// open path passes exactly through its end points. Fewer than 2 points are refused.
void InterpolatePoints(std::span<const engine::Vector3> points, int index, float t, engine::Vector3& position,
                       engine::Vector3& direction, bool loop, bool average, float avg_weight, bool smoothing, int start_index,
                       int count);
// The up direction between point `index` and the next one, blended from their packed forms.
void InterpolateUp(int index, float t, bool loop, engine::Vector3& up, std::span<const engine::Vector3> path_up, int start_index,
                   int count);
// The same over ups already packed, as a GPU path record holds them.
void InterpolatePackedUp(int index, float t, bool loop, engine::Vector3& up, std::span<const float> packed_up, int start_index,
                         int count);

// Ticks travelled on the path reduced to its completion ticks C: modulo C on a loop or below C,
// else C - 1 (the instance rests at the end); 0 when C is 0.
std::uint64_t ReducePathTicks(const Path& p, std::uint64_t ticks);
// The normalised time after `elapsed` scaled ticks from a start of pathInstanceTicks (a fraction
// of C x 10,000): (elapsed + pathInstanceTicks x C / 10,000) reduced, divided by C.
float PathTimeOfTicks(const Path& p, std::uint64_t elapsed, std::uint32_t pathInstanceTicks);
// The normalised time of an instance that set out at path_start_tick at raw speed anim_speed
// (speed x 10), at engine time Ticks.
float CalculatePathTime(const Path& p, std::uint32_t pathInstanceTicks, std::uint64_t path_start_tick, std::uint64_t Ticks,
                        std::uint32_t anim_speed);

// Keeps the up axis vertical for a yaw-only path, then makes direction and up orthonormal.
void OrientOnPath(const Path& p, engine::Vector3& direction, engine::Vector3& up);

// Position, direction and up on a polyline path at normalised time t (clamped inside (0, 1)),
// before any orientation rule: what every polyline path, look-at-camera ones too, starts from.
void InterpolatePath(const Path& p, std::span<const engine::Vector3> path, float t, engine::Vector3& position,
                     engine::Vector3& direction, engine::Vector3& up, std::span<const float> packed_up, std::span<const float> path_t,
                     int start_index);
// The pose on a polyline path at normalised time t (clamped inside (0, 1)). Constant-motion and
// look-at-camera paths are refused: they need a clock or a camera.
void CalculatePathPositionDirection(const Path& p, std::span<const engine::Vector3> path, float t, engine::Vector3& position,
                                    engine::Vector3& direction, engine::Vector3& up, std::span<const engine::Vector3> path_up,
                                    std::span<const float> path_t, int start_index);
// The same over packed ups.
void CalculatePackedPathPositionDirection(const Path& p, std::span<const engine::Vector3> path, float t,
                                          engine::Vector3& position, engine::Vector3& direction, engine::Vector3& up,
                                          std::span<const float> packed_up, std::span<const float> path_t, int start_index);

// Constant motion dt seconds after the start: point 0 the angular velocity, 1 the velocity, 2
// with time entry 2 the start rotation, 3 the start position.
void ConstantPathPose(std::span<const engine::Vector3> path, std::span<const float> path_t, int start_index, float dt,
                      engine::Vector3& position, engine::Vector3& direction, engine::Vector3& up);
// The same at engine time Ticks for an instance that started at instance_ticks.
void CalcConstantPathPositionAndDirection(const Path& p, std::span<const engine::Vector3> path, std::uint64_t instance_ticks,
                                          std::uint64_t Ticks, engine::Vector3& position, engine::Vector3& direction,
                                          engine::Vector3& up, std::span<const engine::Vector3> path_up,
                                          std::span<const float> path_t, int start_index);

// What evaluating a path for an instance reads of the front end: its clock and its culling camera.
template <typename M>
concept PathClockAndCamera = TickSource<M> && requires(const M& m) {
    { m.FrustumCamera() } -> std::convertible_to<const engine::Camera*>;
};

// Where an instance on the path stands at engine time Ticks, as the path kernel places it: constant
// motion from its start tick, or the polyline at the instance's path time. A look-at-camera path
// faces the camera (its negated forward, its up) and needs one.
void CalculatePathPositionDirection(const Path& p, std::span<const engine::Vector3> path,
                                    const InstanceData<InstanceProperties>& instance, std::uint64_t Ticks,
                                    const engine::Camera* camera, engine::Vector3& position, engine::Vector3& direction,
                                    engine::Vector3& up, std::span<const engine::Vector3> path_up, std::span<const float> path_t,
                                    int start_index);
// The same at the front end's time, facing its culling camera.
template <PathClockAndCamera M>
void CalculatePathPositionDirection(const Path& p, std::span<const engine::Vector3> path,
                                    const InstanceData<InstanceProperties>& instance, const M& m, engine::Vector3& position,
                                    engine::Vector3& direction, engine::Vector3& up, std::span<const engine::Vector3> path_up,
                                    std::span<const float> path_t, int start_index) {
    CalculatePathPositionDirection(p, path, instance, static_cast<std::uint64_t>(m.Ticks()), m.FrustumCamera(), position,
                                   direction, up, path_up, path_t, start_index);
}

// Draws n_samples poses along the path, evenly in time from 0, as three debug lines of length
// line_scale each: direction blue, up green, right (up x direction) red. Main thread.
void DebugDrawPath(const Path& p, std::span<const engine::Vector3> path, std::span<const engine::Vector3> path_up,
                   std::span<const float> path_t, int start_index, int n_samples, float line_scale);

}  // namespace GPUInstance::Pathing

#pragma once
// The arithmetic of one homing copy's flight, free of the scene: the wobble offset of a plane at a
// flight time, the speed rescale while it wobbles, and the step towards the aim point. The copy
// component (EffectRandomSet) and anything that measures it use the same functions. Pure; any
// thread.
#include "engine/math/Vector3.h"

namespace QoEffect {

// The plane the wobble moves in; None: no wobble.
enum class RandomMoveCoordinates { None = 0, XY = 1, XZ = 2, YZ = 3, XYZ = 4 };

// The random draws one flight's wobble keeps: two radii, two frequencies, three signs (-1 or +1).
struct WobbleDraw {
    float radiusX = 0;
    float radiusY = 0;
    float deltaSpeed = 0;
    float randomSpeed = 0;
    int direction1 = 0;
    int direction2 = 0;
    int direction3 = 0;
};

// The wobble offset at flight time t in `plane`; heightRate is the vertical share in YZ and XYZ.
// None has no offset of its own and answers `unchanged`, so that the frame's step is zero.
engine::Vector3 WobbleOffset(RandomMoveCoordinates plane, const WobbleDraw& draw, float heightRate, float t,
                             const engine::Vector3& unchanged);

// The wobbling copy's speed for this frame, from distance d to its aim and its longest flight:
// d / allTime when that is faster than `speed`, else ten times it, so it always arrives in time.
// A speed of zero or less is kept as it is (no rescale can be made from it).
float RescaledSpeed(float speed, float distance, float allTime);

// From `from` towards `to` by `step`, stopping at `to` when the step reaches it; a negative step
// moves away.
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float step);

}  // namespace QoEffect

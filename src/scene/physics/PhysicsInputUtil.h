#pragma once
// One-call access to engine services for the scripts, with numbers and names as arguments. The
// members hold no state. Main thread only, like the services they call.
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace Qolibs {

class PhysicsInputUtil {
public:
    // Navigation mesh. Coordinates arrive as whole numbers; area masks hold bit i for area i.
    static engine::NavMeshHit GetNavMeshHit(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                            int areaMask);
    static engine::NavMeshPath GetNavMeshPath(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                              int areaMask);
    // -1 for the empty name; otherwise the bit of the named area, whose index is taken modulo 32,
    // so a name that is no area (-1) gives bit 31.
    static int GetAreaMask(std::string_view areaName);
    // Each corner as "(x, y, z)" in fixed point with decimalPlaces digits (2 when 0 or less), the
    // float's own rounding, no separator between corners.
    static std::string NavMeshPathToString(const engine::NavMeshPath& navMeshPath, int decimalPlaces);
    // Up to 30 random candidates within range of center, each snapped to the mesh within 1 unit;
    // the first at least minRange from center wins; (0, 0, 0) when none does.
    static engine::Vector3 GetNavMeshRandomPoint(const engine::Vector3& center, float range, float minRange);
};

}  // namespace Qolibs

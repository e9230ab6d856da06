/*
 * Converts whole-number coordinates to engine vectors for the ray and path queries, and formats
 * paths or searches for random points for the callers. Both queries start from an empty result
 * structure, let the engine fill it and return it alone, so a caller has to judge the outcome from
 * its contents. The random search ignores area masks and accepts every area.
 */
#include <string>

#include "engine/runtime/Random.h"
#include "engine/text/NumericFormat.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace Qolibs {
namespace {

constexpr int kRandomPointTries = 30;
constexpr float kRandomPointSnap = 1.0f;
constexpr int kDefaultDecimals = 2;

engine::Vector3 Point(int x, int y, int z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

engine::NavMeshHit PhysicsInputUtil::GetNavMeshHit(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                                   int areaMask) {
    engine::NavMeshHit hit;
    engine::NavMesh::Raycast(Point(startX, startY, startZ), Point(endX, endY, endZ), hit, areaMask);
    return hit;
}

engine::NavMeshPath PhysicsInputUtil::GetNavMeshPath(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                                     int areaMask) {
    engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(Point(startX, startY, startZ), Point(endX, endY, endZ), areaMask, path);
    return path;
}

int PhysicsInputUtil::GetAreaMask(std::string_view areaName) {
    if (areaName.empty()) return engine::NavMesh::kAllAreas;
    const int area = engine::NavMesh::GetAreaFromName(areaName);
    // The unsigned cast and the mask keep the shift count within 0 to 31, because shifting by a
    // negative or larger count is undefined. Area 3 gives 8.
    return static_cast<int>(1u << (static_cast<unsigned>(area) & 31u));
}

std::string PhysicsInputUtil::NavMeshPathToString(const engine::NavMeshPath& navMeshPath, int decimalPlaces) {
    std::string format = "F";
    // A decimalPlaces of 3 gives "F3"; 0 or -1 gives "F2".
    format += std::to_string(decimalPlaces > 0 ? decimalPlaces : kDefaultDecimals);
    const auto coordinate = [&](float value) { return engine::NumericFormat::FormatSingle(value, format); };
    std::string text;
    for (const engine::Vector3& corner : navMeshPath.corners) {
        text.append("(").append(coordinate(corner.x)).append(", ").append(coordinate(corner.y)).append(", ");
        text.append(coordinate(corner.z)).append(")");
    }
    return text;
}

engine::Vector3 PhysicsInputUtil::GetNavMeshRandomPoint(const engine::Vector3& center, float range, float minRange) {
    for (int attempt = 0; attempt < kRandomPointTries; ++attempt) {
        // Candidates fill a whole ball, not a disc. Over a flat floor at the centre's height with
        // range 10, one that lands 4 units up finds no mesh within the snap distance and uses up
        // an attempt.
        const engine::Vector3 candidate = center + engine::Random::insideUnitSphere() * range;
        engine::NavMeshHit hit;
        // The distance is measured from the snapped position, so a result may lie up to 1 unit
        // beyond range.
        if (engine::NavMesh::SamplePosition(candidate, hit, kRandomPointSnap, engine::NavMesh::kAllAreas) &&
            (hit.position - center).magnitude() >= minRange)
            return hit.position;
    }
    return {};
}

}  // namespace Qolibs

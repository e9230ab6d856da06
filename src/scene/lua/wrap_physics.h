#pragma once

namespace Qolibs {

// Qolibs.PhysicsInputUtil's navigation members, with Engine.NavMeshHit and Engine.NavMeshPath.
// Safe to call more than once.
void RegisterPhysicsInputUtilNavLua();

}  // namespace Qolibs

#pragma once

namespace Qolibs {

// Qolibs.PhysicsInputUtil with its members (navigation too), Engine.RaycastHit,
// Engine.RaycastResult, Engine.NavMeshHit, Engine.NavMeshPath, and the collider, controller and
// body components (by type name too).
void RegisterPhysicsLua();

}  // namespace Qolibs

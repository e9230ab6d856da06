#pragma once

namespace Qolibs {

// Qolibs.PhysicsInputUtil with its members, Engine.RaycastHit, Engine.RaycastResult, and the
// collider, controller and body components (by type name too).
void RegisterPhysicsLua();

}  // namespace Qolibs

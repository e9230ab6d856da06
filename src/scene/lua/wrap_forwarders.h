#pragma once

namespace Qolibs {

// Qolibs.GoMouseEvent and Qolibs.LifeCyclelManager with their members; Qolibs.ColliderCall,
// Qolibs.RaycastMouseEvent, Qolibs.PhysicsCollision2D, Qolibs.PhysicsTrigger2D,
// Qolibs.PhysicsFrame, Qolibs.LifeCycleVo, LifeCycleCompoment and RecruitDrag by name with their
// fields, the components addable by type name and by class too.
void RegisterForwardersLua();

}  // namespace Qolibs

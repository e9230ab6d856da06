#pragma once

namespace Qolibs {

// Qolibs.GoMouseEvent and Qolibs.LifeCyclelManager with their members; ColliderCall,
// RaycastMouseEvent, PhysicsCollision2D, PhysicsTrigger2D, PhysicsFrame, LifeCycleVo,
// LifeCycleCompoment and RecruitDrag by name, the components addable by type name too.
void RegisterForwardersLua();

}  // namespace Qolibs

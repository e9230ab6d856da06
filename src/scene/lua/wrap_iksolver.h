#pragma once

namespace Qolibs {

// Qolibs.IKSolverUtil and the engine's Engine.FullBodyBipedIK, both addable by type name. Safe to
// call more than once.
void RegisterIKSolverLua();

}  // namespace Qolibs

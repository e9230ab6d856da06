#pragma once

namespace PathLibTools {

// The path classes under their own namespace, reached by name: PathLibTools.PathManager,
// BezierPathManager, DrawPathManager, PathMoveComponent, GizmosTools, LengthTools,
// EnumLabelAttribute and the enumerations LoopType, MovingType, PathModifierOption.
// Safe to call more than once.
void RegisterPathLua();

}  // namespace PathLibTools

#pragma once

namespace Qolibs {

// Registers the camera and scene-view components for the scripts by their own names, every
// public member included. Called by RegisterSceneLua.
void RegisterViewLua();

}  // namespace Qolibs

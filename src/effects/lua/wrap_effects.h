#pragma once

namespace Qolibs {

// Registers the screen-grab blur the scripts reach by name (CommandBufferBlur, at the top level)
// and the factory entries of the grab components templates place (UIGaussianBlur,
// RenderManager), and the effect-object and afterimage components. Safe to call more than once.
void RegisterEffectsLua();

}  // namespace Qolibs

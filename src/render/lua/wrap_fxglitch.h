#pragma once

namespace Qolibs {

// Registers with the component factory the glitch, afterimage and motion components that content
// places and scripts never name: GhostShadow, MotionEffectScript, GlitchFullMatCtr, GetRT and
// GlitchDigitalStripe. Safe to call more than once.
void RegisterGlitchEffects();

}  // namespace Qolibs

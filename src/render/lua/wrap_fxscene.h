#pragma once

namespace Qolibs {

// Registers the glow masks and scene effects: Qolibs.ChainLightning for the scripts (SetTrans,
// Stop, Resume and its fields) with its factory entry, and the factory entries of GlowRenderer,
// GlowGlobal, ParticlePlexus, LanternEffect, Rotate, CreateGOWithNormalDirCtr, ToonWater and
// MeshPainter, which templates place and scripts never name. Safe to call more than once.
void RegisterFxSceneLua();

}  // namespace Qolibs

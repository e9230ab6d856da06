#pragma once

namespace Qolibs {

// Registers the material controllers for the scripts, every public member by its name, each with
// its factory entry: DissolveBaseCtr (with DissolveBaseCtr.BlendMode and RenderState),
// VertexGlitchCtr, QO_MosaicDissolveEffectCtr, WaterFallDissolveCtr and
// Qolibs.FadeModelComponent; and the factory entries of the interface shader controllers, which
// templates place and scripts never name. Safe to call more than once.
void RegisterFxMatLua();

}  // namespace Qolibs

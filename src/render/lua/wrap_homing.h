#pragma once

namespace QoEffect {

// Registers the homing volleys for the scripts: QoEffect.EffectRandomController (its fields and
// OnInit), QoEffect.EffectRandomSet (its fields and InitSet) with QoEffect.RandomMoveCoordinates,
// and QoEffect.EffectRandomMananger (its lists and InitSet), each with its factory entry, and the
// factory entry of EffectRandomControllerMulti, which templates place and scripts reach as a
// controller. Safe to call more than once.
void RegisterHomingLua();

}  // namespace QoEffect

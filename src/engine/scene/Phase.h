#pragma once
// The per-frame phases that visit only the behaviours taking part in them: those whose type
// overrides the phase's callback (see BehaviourPhases in MonoBehaviour.h).
#include <cstdint>

namespace engine {

// WillRenderObject: the behaviours a camera's turn asks before it draws their object.
enum class Phase : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, WillRenderObject };
inline constexpr int kPhaseCount = 5;

using PhaseMask = std::uint8_t;
constexpr PhaseMask Bit(Phase phase) { return static_cast<PhaseMask>(1u << static_cast<unsigned>(phase)); }
inline constexpr PhaseMask kEveryPhase = (1u << kPhaseCount) - 1;

// The phases a behaviour type takes part in, known when it is added.
template <class T>
struct BehaviourPhases;

}  // namespace engine

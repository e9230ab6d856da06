#pragma once
// The three moments of a contact between two colliders.
namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

}  // namespace engine

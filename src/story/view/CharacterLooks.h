#pragma once
// What the story views do to a character's materials: through every ModelMaterials on an active
// object of its tree, the brightness "_Global_Intensity", or the transparency "_Transparency"
// with the screen-door keyword on below 1. Stateless; main thread only.
namespace engine {
class GameObject;
}

namespace Qolibs::CharacterLooks {

void SetPower(engine::GameObject* character, float value);
void SetTransparency(engine::GameObject* character, float value);

}  // namespace Qolibs::CharacterLooks

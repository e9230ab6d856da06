#pragma once

namespace engine {

// Engine.Vector2, Engine.Vector3, Engine.Vector4, Engine.Quaternion, Engine.Color, Engine.Rect.
void RegisterEngineMathLua();
// Engine.Transform, Engine.RectTransform, Engine.Image, Engine.RawImage, held weakly.
void RegisterEngineUiLua();

}  // namespace engine

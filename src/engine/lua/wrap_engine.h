#pragma once
// The engine services the scripts reach under "Engine": tweens and sequences as "Engine.Tween",
// the random source as "Engine.Random", the maths value classes and the scene and interface
// objects. Each registers once, whoever asks first. Each is defined beside the concern it binds,
// in that concern's lua/ folder (tween/lua, runtime/lua, math/lua, ui/lua, render/lua, audio/lua,
// anim/lua, nav/lua).
namespace engine {

void RegisterTweenLua();
void RegisterRandomLua();
// Engine.Vector2, Engine.Vector3, Engine.Vector4, Engine.Quaternion, Engine.Color, Engine.Rect.
void RegisterEngineMathLua();
// Engine.Transform, Engine.RectTransform, Engine.Image, Engine.RawImage, held weakly; Engine.CanvasScaler
// and Engine.Screen.
void RegisterEngineUiLua();
// Engine.Text, held weakly (GetComponent("Text")), and the enumerations its members take.
void RegisterEngineTextLua();
// Engine.Camera, held weakly (GetComponent("Camera")).
void RegisterEngineRenderLua();
// Engine.AudioSource, held weakly (GetComponent("AudioSource")); its clip is an Engine.Asset.
void RegisterEngineAudioLua();
// Engine.Animation (the legacy clip player) with Engine.AnimationState and Engine.WrapMode, and
// Engine.PlayableDirector, held weakly (GetComponent("Animation"), GetComponent("PlayableDirector")).
void RegisterEngineAnimLua();
// Engine.NavMeshHit and Engine.NavMeshPath, the navigation results the scripts hold as copies.
void RegisterEngineNavLua();

}  // namespace engine

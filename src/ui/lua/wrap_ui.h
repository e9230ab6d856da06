#pragma once

namespace Qolibs {

// Registers the interface classes the scripts reach by name. Safe to call more than once.
void RegisterUiLua();
// The tween operations on Engine.Transform and Engine.RectTransform, and Qolibs.TweenKit; needs
// the engine's interface classes registered first. Safe to call more than once.
void RegisterTweenUiLua();
// Qolibs.UITweenPlayer (found by GetComponent("UITweenPlayer")) and its entries, Qolibs.TweenData.
// Safe to call more than once.
void RegisterTweenPlayerLua();
// The key-loaded images, the frame animation, the localised label and the rich text label with
// its manager; RegisterUiLua calls it.
void RegisterImagesLua();
// The panel stack, the blur behind panels, toasts and progress bars; RegisterUiLua calls it.
void RegisterPanelsLua();
// The radar chart and the mesh effects; RegisterUiLua calls it.
void RegisterMeshEffectsLua();
// The recycling scroller, the arc list, the carousel and nested scroll views; RegisterUiLua
// calls it.
void RegisterListsLua();
// Keyword tips and connector lines; RegisterUiLua calls it.
void RegisterDecorLua();
// The story word check, Qolibs.DFAUtil; RegisterUiLua calls it.
void RegisterWordCheckLua();
// Click, long-press and drag input, the number steppers, the raycaster and picking helpers and
// the small behaviours; RegisterUiLua calls it.
void RegisterInputLua();
// The number steppers; RegisterInputLua calls it.
void RegisterSteppersLua();
// The raycaster, the picking raw image, the hole image and the layout helpers; RegisterInputLua
// calls it.
void RegisterRaycastLua();
// The small behaviours (click effects, colour copies, toggle images, click catchers, gyroscope
// parallax); RegisterInputLua calls it.
void RegisterBehavioursLua();

}  // namespace Qolibs

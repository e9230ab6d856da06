#pragma once
// Registers the widgets for the scripts, held weakly like every component: Engine.Button,
// Engine.Toggle, Engine.Slider, Engine.InputField, Engine.Dropdown and Engine.ScrollRect, their
// typed events, and Engine.PointerEventData. Once per process.
namespace engine {

void RegisterUIWidgetsLua();

}  // namespace engine

#pragma once
// Registers the parameterless UI event for the scripts as "Engine.UIEvent". Once per process.
namespace engine {

void RegisterUIEventLua();

}  // namespace engine

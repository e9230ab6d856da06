#pragma once
// A scene's "navMesh" section: loading a scene that brings a navigation mesh replaces the one
// before it (NavMesh::BuildFromJsonTree). Main thread, at start-up.
namespace engine {

void RegisterNavSceneSection();

}  // namespace engine

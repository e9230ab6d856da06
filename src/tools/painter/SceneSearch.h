#pragma once
// The first component of a type on an active object of the scene, walking each root's tree in
// order: how the tools find a painter or a camera they were not given. Main thread only.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

template <class T>
T* FindInScene() {
    for (engine::GameObject* root : engine::Scene::RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

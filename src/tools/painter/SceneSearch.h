#pragma once
// Components of a type on active objects of the scene, walking each root's tree in order: how the
// tools find a painter they were not given, or every effect and animator. Main thread only.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

template <class T>
T* FindInScene() {
    for (engine::GameObject* root : engine::Scene::RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindAllInScene() {
    std::vector<T*> found;
    for (engine::GameObject* root : engine::Scene::RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
    }
    return found;
}

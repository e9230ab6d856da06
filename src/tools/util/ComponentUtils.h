#pragma once
// Gets a component of a scene object, adding it when the object has none. Main thread only, as
// the scene is.
#include "engine/scene/GameObject.h"

namespace ShaderVariantCollector {

class ComponentUtils {
public:
    // The object's T; `isNew` tells whether it was added by this call.
    template <class T>
    static T* RequireComponent(engine::GameObject* go, bool& isNew) {
        T* component = go->GetComponent<T>();
        isNew = component == nullptr;
        return isNew ? go->AddComponent<T>() : component;
    }
};

}  // namespace ShaderVariantCollector

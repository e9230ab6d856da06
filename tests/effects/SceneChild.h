#pragma once
// A named child object under a parent, for building small scene trees in the effect tests.
#include "engine/scene/GameObject.h"

namespace Qolibs::testing {

inline engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}

}  // namespace Qolibs::testing

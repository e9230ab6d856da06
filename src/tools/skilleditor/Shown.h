#pragma once
// Shows or hides a panel's widget (its object) or object held weakly; nothing when it is gone.
// For the panels' sources only.
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"

namespace SkillEditor {

template <class T>
void SetShown(const engine::Weak<T>& widget, bool shown) {
    if (T* w = widget.get()) w->gameObject()->SetActive(shown);
}

inline void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace SkillEditor

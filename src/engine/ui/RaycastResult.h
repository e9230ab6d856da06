#pragma once
// One hit of a raycast: the object hit, the raycaster that found it, and what the event system
// sorts hits by. The object, the raycaster and the canvas are held weakly, so a hit kept across
// frames reads as invalid once the object or the raycaster is destroyed. A plain value.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

struct RaycastResult {
    Weak<GameObject> gameObject;
    Weak<BaseRaycaster> module;
    float distance = 0;
    // The hit's place in its raycaster's answer.
    float index = 0;
    // The graphic's drawing depth within its root canvas; depths under different roots do not
    // compare, since each root numbers its own drawing order.
    int depth = 0;
    Weak<Canvas> rootCanvas;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    // A hit with both its object and its raycaster alive.
    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine

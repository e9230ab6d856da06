#pragma once
// The engine's own mouse messages to colliders, once per frame before Update: a ray from the mouse
// through the front-most enabled camera that renders to the screen finds the collider under the
// pointer (default cast layers, triggers included). The receiving object is the collider's body's
// object, or else the collider's own. OnMouseExit goes to the object the pointer left (also for
// another collider straight after); OnMouseDown to the one under a press of button 0; on its
// release OnMouseUpAsButton when still over that collider, then OnMouseUp wherever the pointer
// is. Objects destroyed meanwhile hear nothing. Main thread only.
#include "engine/scene/Weak.h"

namespace engine {

class Camera;
class Collider;

class PointerMessages {
public:
    static void Run();
    // The front-most enabled camera without a target texture; nullptr when none.
    static Camera* ScreenCamera();
};

}  // namespace engine

#pragma once
// The 2D physics settings the scripts reach: which layer pairs never touch. Main thread only.
#include "engine/math/Vector2.h"

namespace engine {

class Physics2D {
public:
    static Vector2 gravity() { return {0, -9.81f}; }
    // Layers 0 to 31; contacts already there between the two layers end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine

#pragma once
// The scene's render settings the lighting components write: the fog's colour and its linear
// start and end distances. Main thread only.
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    // Back to the defaults: grey fog from 0 to 300 (tests start clean).
    static void Reset();
};

}  // namespace engine

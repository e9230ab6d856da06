#pragma once
// The render phase of the frame: clears the blit and render records, then gives every enabled
// camera its turn by increasing depth (cameras of equal depth in the order they were added):
// OnPreCull and OnPreRender on the behaviours of its object, the render recorded, OnPostRender,
// then its image effects. Main thread only.
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class Camera;

class RenderPhase {
public:
    static void Run();

private:
    static std::vector<Weak<Camera>> CamerasByDepth();
    static void Render(Camera& camera);
    static void RunEffects(Camera& camera);
};

}  // namespace engine

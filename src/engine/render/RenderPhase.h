#pragma once
// The render phase of the frame: clears the blit record, then runs the image effects of every
// enabled camera by increasing depth (cameras of equal depth in the order they were added).
// Main thread only.
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class Camera;

class RenderPhase {
public:
    static void Run();

private:
    static std::vector<Weak<Camera>> CamerasByDepth();
    static void RunEffects(Camera& camera);
};

}  // namespace engine

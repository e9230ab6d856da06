#pragma once
// The render phase of the frame: every enabled camera takes its turn by increasing depth (cameras
// of equal depth in the order they were added). A turn, also what Camera::Render runs on demand:
// OnPreCull on the behaviours of the camera's object; OnWillRenderObject on the behaviours of each
// active object with an enabled renderer whose layer is in the camera's culling mask; OnPreRender;
// the render recorded (its opaque entry); the buffers before transparent geometry; the transparent
// entry; the buffers after it; OnPostRender; then the camera's image effects. Camera::current is
// the camera through its turn and the outer one again after it; temporaries of its buffers go
// back to the pool when it ends. The records are forgotten when the frame starts. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class Camera;
class Shader;

// The shader a turn draws with in place of the objects' own (none: their own), and the tag
// choosing the objects it replaces.
struct Replacement {
    std::shared_ptr<Shader> shader;
    std::string tag;
};

class RenderPhase {
public:
    // The frame's start: forgets the blit, render and frame records.
    static void BeginFrame();
    static void Run();
    // One turn of `camera`, enabled or not; refused, logged, while that camera's turn runs.
    static void Turn(Camera& camera, const Replacement& replacement);

private:
    class TurnScope;

    // The running cameras by increasing depth, into `order`.
    static void OrderByDepth(std::vector<Weak<Camera>>& order);
    static void RaiseWillRender(const Weak<Camera>& camera);
    static void RunEffects(Camera& camera);
};

}  // namespace engine

#pragma once
// A camera component that works on the camera's finished image: in the render phase each enabled
// camera, by depth, hands its running image effects, in component order, a source image of the
// camera's pixel size and a destination (the next effect's source, and for the last one the
// camera's target texture, or nullptr for the screen). The source and the images between effects
// are temporary targets the render phase takes back afterwards. Main thread only.
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class ImageEffect : public MonoBehaviour {
public:
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

}  // namespace engine

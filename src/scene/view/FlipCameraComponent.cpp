/*
 * Works through three callbacks around one camera's rendering: the first rebuilds and mirrors the
 * projection, the second sets the culling switch, the third clears it. The flags are read anew
 * each time, so a change takes effect without further calls.
 */
#include "scene/view/FlipCameraComponent.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void FlipCameraComponent::Awake() { camera = gameObject()->GetComponent<engine::Camera>(); }

void FlipCameraComponent::OnPreCull() {
    engine::Camera* own = camera.get();
    if (own == nullptr) return;
    own->ResetWorldToCameraMatrix();
    // The flip multiplies the current projection, so without this reset a second frame would
    // cancel the first: -1 times -1 is 1.
    own->ResetProjectionMatrix();
    const glm::vec3 flip(flipHorizontal ? -1.0f : 1.0f, flipVertical ? -1.0f : 1.0f, 1.0f);
    own->SetProjectionMatrix(engine::Matrix4x4(own->projectionMatrix().m * glm::scale(glm::mat4(1.0f), flip)));
}

void FlipCameraComponent::OnPreRender() { engine::Graphics::SetInvertCulling(flipHorizontal || flipVertical); }

// The switch belongs to Graphics rather than to this camera, so left on it would affect whatever
// is drawn next.
void FlipCameraComponent::OnPostRender() { engine::Graphics::SetInvertCulling(false); }

const engine::FieldTable<FlipCameraComponent>& FlipCameraComponent::Fields() {
    static const auto table = engine::FieldTable<FlipCameraComponent>()
                                  .Value("flipHorizontal", &FlipCameraComponent::flipHorizontal)
                                  .Value("flipVertical", &FlipCameraComponent::flipVertical);
    return table;
}

}  // namespace Qolibs

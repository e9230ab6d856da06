#pragma once
// A raw image that shows what a 3D preview camera renders, and picks in that scene: a click on
// the image becomes the preview camera's ray through the same place of its view, cast into the
// physics scene (closest hit, unlimited length, the default cast layers); the object hit is
// reported as callback(click position from the image's lower-left corner, hit transform). A miss
// reports nothing. Without a preview camera (none set, and no "[CAMERAs]/[RENDER_TEXTURE_CAMERA]"
// to take one from, which is logged), or while the image has no area, clicks are ignored.
// Main thread only.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RawImage.h"

namespace engine {
template <class>
class FieldTable;
class Camera;
class Transform;
}  // namespace engine

namespace Qolibs {

class QoRawImage final : public engine::RawImage, public engine::IPointerClickHandler {
public:
    using EventCall = std::function<void(const engine::Vector2& clickPosition, engine::Transform* hit)>;

    void SetEventCall(EventCall call) { mCallFun = std::move(call); }
    void CheckDrawRayLine(bool callBack);
    void OnPointerClick(engine::PointerEventData& eventData) override;

    engine::Vector2 mClickPosInRawImg;
    engine::Weak<engine::Camera> mPreviewCamera;
    EventCall mCallFun;

    // The raw image's fields and the preview camera, a reference into the tree.
    static const engine::FieldTable<QoRawImage>& Fields();

protected:
    void Start() override;
};

}  // namespace Qolibs

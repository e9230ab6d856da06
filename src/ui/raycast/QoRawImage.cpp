/*
 * Turns a click on a raw image into a ray from the preview camera and reports the collider it
 * hits. OnPointerClick stores the click in the rectangle's local units, and CheckDrawRayLine
 * converts it to viewport coordinates, casts the ray and calls mCallFun.
 */
#include "ui/raycast/QoRawImage.h"

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Qolibs {

void QoRawImage::Start() {
    RawImage::Start();
    // A camera that is already set wins over the lookup by name.
    if (mPreviewCamera) return;
    engine::GameObject* cameras = engine::GameObject::Find("[CAMERAs]");
    engine::Transform* child = cameras != nullptr ? cameras->transform().Find("[RENDER_TEXTURE_CAMERA]") : nullptr;
    mPreviewCamera = child != nullptr ? child->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!mPreviewCamera) Debuger::Warning("QoRawImage 找不到预览相机 [CAMERAs]/[RENDER_TEXTURE_CAMERA]");
}

void QoRawImage::OnPointerClick(engine::PointerEventData& eventData) {
    const std::optional<engine::Vector2> local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rectTransform(), eventData.position, eventData.pressEventCamera());
    if (!local) return;
    mClickPosInRawImg = *local;
    CheckDrawRayLine(true);
}

void QoRawImage::CheckDrawRayLine(bool callBack) {
    engine::Camera* camera = mPreviewCamera.get();
    if (camera == nullptr) return;
    const engine::Rect area = rectTransform().rect();
    // A rectangle without width or height would make the divisions below divide by zero.
    if (area.width == 0 || area.height == 0) return;
    // Moves the origin from the centre to the lower left corner, for a centred pivot: in a 200 by
    // 100 area, (50, -25) becomes (150, 25) and the viewport point (0.75, 0.25). The member itself
    // is changed, so each call needs a freshly stored click.
    mClickPosInRawImg += engine::Vector2{area.width / 2, area.height / 2};
    const engine::Ray ray =
        camera->ViewportPointToRay({mClickPosInRawImg.x / area.width, mClickPosInRawImg.y / area.height, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, &hit) || hit.collider() == nullptr) return;
    // The callback gets the shifted position in rectangle units, not the viewport fraction.
    if (callBack && mCallFun) mCallFun(mClickPosInRawImg, &hit.collider()->transform());
}

const engine::FieldTable<QoRawImage>& QoRawImage::Fields() {
    static const auto table = engine::FieldTable<QoRawImage>()
                                  .Include(engine::RawImage::Fields())
                                  .Reference("mPreviewCamera", &QoRawImage::mPreviewCamera);
    return table;
}

}  // namespace Qolibs

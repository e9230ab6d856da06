/*
 * Turns a pointer position into raycast results for one canvas in two passes. The first narrows
 * the registered graphics from kept screen boxes through flags and the exact rectangle to the
 * graphic's own Raycast, and the survivors are sorted by depth. The second drops graphics turned
 * away or behind the ray and appends a result for each of the rest. A null event camera switches
 * the camera tests off and leaves distances at 0.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/StableSortHits.h"

namespace engine {
namespace {

// Both edges count as inside. A camera whose pixel rectangle starts at x 960 and is 960 wide
// accepts x from 960 to 1920; without a camera the whole screen from 0 is accepted.
bool OnScreen(const Vector2& point, Camera* camera) {
    if (camera != nullptr) {
        const Rect pixels = camera->pixelRect();
        return point.x >= pixels.x && point.y >= pixels.y && point.x <= pixels.x + pixels.width &&
               point.y <= pixels.y + pixels.height;
    }
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(Screen::width()) &&
           point.y <= static_cast<float>(Screen::height());
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return mCanvas.Get(*gameObject()); }

// Null has several causes: no canvas on the object, an overlay, or a canvas that has no world
// camera.
Camera* GraphicRaycaster::eventCamera() const {
    Canvas* own = canvas();
    if (own == nullptr || own->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return own->worldCamera();
}

Canvas* GraphicRaycaster::overlayCanvas() const {
    Canvas* own = canvas();
    return own != nullptr && own->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? own : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* overlay = overlayCanvas();
    return overlay != nullptr ? overlay->sortingOrder() : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* overlay = overlayCanvas();
    return overlay != nullptr ? overlay->rootCanvas().renderOrder() : BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (own == nullptr || !own->isActiveAndEnabled()) return;
    const std::vector<Graphic*>& graphics = GraphicRegistry::Instance().GetGraphicsForCanvas(own);
    if (graphics.empty()) return;
    Camera* camera = eventCamera();
    const Vector2 point = eventData.position;
    if (!OnScreen(point, camera)) return;

    // Box i belongs to graphic i, so the loop below must index both lists alike.
    const std::vector<ScreenBox>& boxes = mScreenRects.Get(own, graphics, camera);
    std::vector<Graphic*> hit = std::move(mHits);
    // The list still holds the previous cast's pointers, which may be stale by now, so it is
    // emptied before anything reads it.
    hit.clear();
    for (size_t i = 0; i < graphics.size(); ++i) {
        if (!boxes[i].Contains(point)) continue;
        Graphic* graphic = graphics[i];
        if (!graphic->raycastTarget() || graphic->depth() == -1 || graphic->canvasRenderer().cull()) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), point, camera)) continue;
        // The z of a screen point is its distance in front of the camera, taken here at the
        // transform's position. With a far plane of 1000, a graphic at 1200 is left out.
        if (camera != nullptr && camera->WorldToScreenPoint(graphic->transform().position()).z > camera->farClipPlane())
            continue;
        if (graphic->Raycast(point, camera)) hit.push_back(graphic);
    }
    StableSortHits(hit.begin(), hit.end(), [](Graphic* a, Graphic* b) { return a->depth() > b->depth(); });

    // Overlays look along +Z from in front of the screen; a camera along its ray through the point.
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(Vector3{point.x, point.y, 0})
                                      : Ray(Vector3{point.x, point.y, 0}, Vector3::forward());
    for (Graphic* graphic : hit) {
        const Transform& placed = graphic->transform();
        const Vector3 normal = placed.forward();
        // A graphic faces the viewer when its forward axis runs along the ray. For an overlay an
        // unturned graphic gives 1 and stays, one turned half round gives -1 and goes, and one
        // seen edge-on gives 0 and goes too.
        if (mIgnoreReversedGraphics && Vector3::Dot(ray.direction, normal) <= 0) continue;
        float distance = 0;
        if (camera != nullptr) {
            const float facing = Vector3::Dot(normal, ray.direction);
            // A ray almost parallel to the graphic's plane has no usable crossing, and the
            // division below would blow up.
            if (std::abs(facing) < 1e-6f) continue;
            // Distance along the ray to the graphic's plane: from (0, 0, -10) looking along (0, 0,
            // 1), a graphic at (5, 0, 0) with the same forward gives 10 / 1 = 10. A negative value
            // means the plane lies behind the ray's origin.
            distance = Vector3::Dot(normal, placed.position() - ray.origin) / facing;
            if (distance < 0) continue;
        }
        RaycastResult result;
        result.gameObject = graphic->gameObject();
        result.module = this;
        result.distance = distance;
        result.screenPosition = point;
        result.displayIndex = own->targetDisplay();
        // Counts on from what the list already holds: after three earlier results the first one
        // here gets 3.
        result.index = static_cast<float>(results.size());
        result.depth = graphic->depth();
        result.sortingOrder = own->sortingOrder();
        result.rootCanvas = &own->rootCanvas();
        result.worldPosition = camera != nullptr ? ray.GetPoint(distance) : Vector3{point.x, point.y, 0};
        result.worldNormal = -normal;
        results.push_back(result);
    }
    // Hands the storage back for the next cast. The early returns all come before the list is
    // moved out, so none of them loses it.
    mHits = std::move(hit);
}

const FieldTable<GraphicRaycaster>& GraphicRaycaster::Fields() {
    static const auto table =
        FieldTable<GraphicRaycaster>().Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                                                &GraphicRaycaster::SetIgnoreReversedGraphics);
    return table;
}

}  // namespace engine

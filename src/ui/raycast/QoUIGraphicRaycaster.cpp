/*
 * Finds the graphics of one canvas that lie under the pointer and appends results to a list that
 * may already hold others. Raycast settles the display and camera, drops points outside the view,
 * and has Raycast2 narrow the registered graphics into m_raycastResults, which it then turns into
 * results with a distance. The canvas looked up in Awake is needed for this; without it nothing is
 * reported. IsOutScreen is a separate question that shares just the event camera.
 */
#include "ui/raycast/QoUIGraphicRaycaster.h"

#include <limits>

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Display.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/image/AutoRefImage.h"

namespace Qolibs {

void QoUIGraphicRaycaster::Awake() {
    GraphicRaycaster::Awake();
    canvas = gameObject()->GetComponent<engine::Canvas>();
}

// An empty answer is not kept: while no camera is held, the base class is asked again at the next
// call. The member is mutable so that this const getter can fill it.
engine::Camera* QoUIGraphicRaycaster::eventCamera() const {
    if (!m_targetCamera) m_targetCamera = GraphicRaycaster::eventCamera();
    return m_targetCamera.get();
}

int QoUIGraphicRaycaster::GetGraphicDepth(engine::Graphic* graphic) {
    if (auto* keyed = dynamic_cast<AutoRefImage*>(graphic)) return keyed->Depth();
    return graphic->depth();
}

engine::CanvasRenderer* QoUIGraphicRaycaster::GetGraphicCanvasRenderer(engine::Graphic* graphic) {
    if (auto* keyed = dynamic_cast<AutoRefImage*>(graphic)) return keyed->CanvasRenderer();
    return &graphic->canvasRenderer();
}

void QoUIGraphicRaycaster::Raycast(const engine::PointerEventData& eventData,
                                   std::vector<engine::RaycastResult>& results) {
    engine::Canvas* own = canvas.get();
    if (own == nullptr) return;
    const std::vector<engine::Graphic*>& graphics = engine::GraphicRegistry::Instance().GetGraphicsForCanvas(own);
    if (graphics.empty()) return;
    engine::Camera* camera = eventCamera();
    const bool overlay = own->effectiveRenderMode() == engine::RenderMode::ScreenSpaceOverlay;
    const int display = overlay || camera == nullptr ? own->targetDisplay() : camera->targetDisplay();

    engine::Vector3 position = engine::Display::RelativeMouseAt({eventData.position.x, eventData.position.y, 0});
    // A near-zero vector is taken to mean that no per-display position is available, and the
    // event's own position is used with no display test. Otherwise z carries the display index,
    // and a pointer on another display ends the raycast.
    if (engine::Vector3::Dot(position, position) < 1e-10f) {
        position = {eventData.position.x, eventData.position.y, 0};
    } else if (static_cast<int>(position.z) != display) {
        return;
    }

    float x = 0;
    float y = 0;
    if (camera == nullptr) {
        // A display past the first is measured by its own system size if it exists; otherwise the
        // screen's size is used. On a width of 1920, x 960 becomes 0.5.
        const bool other = display > 0 && display < engine::Display::displayCount();
        const float width = static_cast<float>(other ? engine::Display::systemWidth(display) : engine::Screen::width());
        const float height = static_cast<float>(other ? engine::Display::systemHeight(display) : engine::Screen::height());
        x = position.x / width;
        y = position.y / height;
    } else {
        const engine::Vector3 viewport = camera->ScreenToViewportPoint(position);
        x = viewport.x;
        y = viewport.y;
    }
    if (x < 0 || x > 1 || y < 0 || y > 1) return;

    const engine::Vector2 point{position.x, position.y};
    // Without a camera m_tempRay merely fills the slot: the direction is read below just when
    // there is a camera.
    const engine::Ray ray = camera != nullptr ? camera->ScreenPointToRay(position) : m_tempRay;
    Raycast2(camera, point, graphics);

    for (engine::Graphic* graphic : m_raycastResults) {
        const engine::Vector3 forward = graphic->transform().forward();
        if (ignoreReversedGraphics()) {
            const engine::Vector3 viewer = camera != nullptr ? camera->transform().forward() : engine::Vector3::forward();
            if (engine::Vector3::Dot(forward, viewer) <= 0) continue;
        }
        float distance = 0;
        if (camera != nullptr && !overlay) {
            // Distance along the pointer's ray to the graphic's plane: a plane 10 units ahead, met
            // by a ray whose direction has 0.5 along the plane's normal, gives 10 / 0.5 = 20.
            distance = engine::Vector3::Dot(forward, graphic->transform().position() - camera->transform().position()) /
                       engine::Vector3::Dot(forward, ray.direction);
            // Written as negated comparisons so that NaN, from 0 / 0 when the ray runs within the
            // plane, is dropped too, along with infinity and planes behind the camera.
            if (!(distance >= 0) || !(distance < std::numeric_limits<float>::max())) continue;
        }
        engine::RaycastResult result;
        result.gameObject = graphic->gameObject();
        result.module = this;
        result.distance = distance;
        result.index = static_cast<float>(results.size());
        result.depth = graphic->depth();
        result.sortingOrder = own->sortingOrder();
        result.rootCanvas = &own->rootCanvas();
        result.screenPosition = point;
        results.push_back(result);
    }
}

void QoUIGraphicRaycaster::Raycast2(engine::Camera* camera, const engine::Vector2& point,
                                    const std::vector<engine::Graphic*>& graphics) {
    m_raycastResults.clear();
    // The loop relies on boxes[i] belonging to graphics[i]. The box test comes first to spare most
    // of the work, and the graphic's own Raycast last.
    const std::vector<engine::ScreenBox>& boxes = screenRects().Get(canvas.get(), graphics, camera);
    for (size_t i = 0; i < graphics.size(); ++i) {
        if (!boxes[i].Contains(point)) continue;
        engine::Graphic* graphic = graphics[i];
        if (!graphic->raycastTarget() || GetGraphicDepth(graphic) == -1) continue;
        engine::CanvasRenderer* renderer = GetGraphicCanvasRenderer(graphic);
        if (renderer == nullptr || renderer->cull()) continue;
        if (!engine::RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), point, camera)) continue;
        // The z of a screen point is the depth in front of the camera; the graphic is judged by
        // its transform's position, not by its corners.
        if (camera != nullptr && camera->WorldToScreenPoint(graphic->transform().position()).z > camera->farClipPlane())
            continue;
        if (graphic->Raycast(point, camera)) m_raycastResults.push_back(graphic);
    }
}

bool QoUIGraphicRaycaster::IsOutScreen() {
    const engine::Vector3 position = transform().position();
    if (position == m_lastCheckPostion) return m_IsOutScreen;
    m_lastCheckPostion = position;
    engine::Camera* camera = eventCamera();
    if (camera == nullptr) {
        m_IsOutScreen = false;
        return m_IsOutScreen;
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    // Tests the raycaster's own position, not the extent of its canvas; 0 and 1 still count as on
    // screen.
    m_IsOutScreen = viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
    return m_IsOutScreen;
}

const engine::FieldTable<QoUIGraphicRaycaster>& QoUIGraphicRaycaster::Fields() {
    static const auto table =
        engine::FieldTable<QoUIGraphicRaycaster>()
            .Property("ignoreReversedGraphics", &engine::GraphicRaycaster::ignoreReversedGraphics,
                      &engine::GraphicRaycaster::SetIgnoreReversedGraphics)
            .Reference("m_targetCamera", &QoUIGraphicRaycaster::m_targetCamera);
    return table;
}

}  // namespace Qolibs

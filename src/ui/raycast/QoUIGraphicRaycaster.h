#pragma once
// The game's raycaster for its canvases, in place of the toolkit's: every graphic of its canvas
// under the pointer, without the toolkit's blocking tests, unsorted (the event system sorts all
// raycasters' hits), read through key-loaded images' cached canvas renderers and depths, and
// skipping graphics beyond the camera's far plane. The event camera, once found, stays for the
// component's life; one graphics list is reused by every raycast. IsOutScreen is recomputed
// only when the raycaster's position changed, and is false without an event camera (an overlay
// canvas is always on its screen). Like the toolkit's, it tests the kept screen boxes of the
// graphics before their exact tests. Main thread only.
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Weak.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
template <class>
class FieldTable;
class CanvasRenderer;
class Graphic;
}  // namespace engine

namespace Qolibs {

class QoUIGraphicRaycaster final : public engine::GraphicRaycaster {
public:
    void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) override;
    engine::Camera* eventCamera() const override;
    bool IsOutScreen();

    static int GetGraphicDepth(engine::Graphic* graphic);
    static engine::CanvasRenderer* GetGraphicCanvasRenderer(engine::Graphic* graphic);

    mutable engine::Weak<engine::Camera> m_targetCamera;
    engine::Weak<engine::Canvas> canvas;
    engine::Ray m_tempRay{{}, {}};
    std::vector<engine::Graphic*> m_raycastResults;
    engine::Vector3 m_lastCheckPostion;
    bool m_IsOutScreen = false;

protected:
    void Awake() override;

private:
    // The graphics under the point, in registry order.
    void Raycast2(engine::Camera* camera, const engine::Vector2& point, const std::vector<engine::Graphic*>& graphics);

public:
    // The toolkit raycaster's flag and the target camera, a reference into the tree.
    static const engine::FieldTable<QoUIGraphicRaycaster>& Fields();
};

}  // namespace Qolibs

#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Weak<T>>& queue, T* item) {
    const Weak<T> weak(item);
    if (std::find(queue.begin(), queue.end(), weak) == queue.end()) queue.push_back(weak);
}

// What the depth walk carries down the hierarchy.
struct WalkState {
    float alpha = 1;
    std::optional<Rect> clip;
};

// The rectangle's corners in the root canvas's space, as a rectangle.
Rect RectInCanvas(const RectTransform& rect, const Transform& canvas) {
    const auto corners = rect.GetWorldCorners();
    Vector2 low = canvas.InverseTransformPoint(corners[0]).xy();
    Vector2 high = low;
    for (const Vector3& corner : corners) {
        const Vector2 p = canvas.InverseTransformPoint(corner).xy();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin());
    const float yMin = std::max(a.yMin(), b.yMin());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(a.xMax(), b.xMax())),
                            std::max(yMin, std::min(a.yMax(), b.yMax())));
}

}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() {
    assert(MainThread::IsMainThread());
    static CanvasUpdateRegistry registry;
    return registry;
}

void CanvasUpdateRegistry::RegisterCanvas(Canvas* canvas) { AddOnce(mCanvases, canvas); }

void CanvasUpdateRegistry::UnregisterCanvas(Canvas* canvas) {
    std::erase(mCanvases, Weak<Canvas>(canvas));
    GraphicRegistry::Instance().RemoveCanvas(canvas);
}

void CanvasUpdateRegistry::MarkLayoutForRebuild(RectTransform* rect) {
    if (!mInLayout && rect != nullptr) AddOnce(mLayoutQueue, rect);
}

void CanvasUpdateRegistry::MarkGraphicForRebuild(Graphic* graphic) {
    if (graphic != nullptr) AddOnce(mGraphicQueue, graphic);
}

void CanvasUpdateRegistry::PerformUpdate() {
    std::erase_if(mCanvases, [](const Weak<Canvas>& canvas) { return !canvas; });
    const auto canvases = mCanvases;
    for (const auto& canvas : canvases) {
        if (canvas && canvas->isActiveAndEnabled()) canvas->UpdateRootPlacement();
    }
    RunLayout();
    RebuildGraphics();
    for (const auto& canvas : canvases) {
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) AssignDepths(*canvas);
    }
}

void CanvasUpdateRegistry::RunLayout() {
    const auto queue = std::move(mLayoutQueue);
    mLayoutQueue.clear();
    mInLayout = true;
    for (const auto& rect : queue) {
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        for (ContentSizeFitter* fitter : rect->gameObject()->GetComponents<ContentSizeFitter>()) {
            if (fitter->isActiveAndEnabled()) fitter->Fit();
        }
    }
    mInLayout = false;
}

void CanvasUpdateRegistry::RebuildGraphics() {
    const auto queue = std::move(mGraphicQueue);
    mGraphicQueue.clear();
    for (const auto& graphic : queue) {
        if (graphic && graphic->isActiveAndEnabled()) graphic->Rebuild();
    }
}

void CanvasUpdateRegistry::AssignDepths(Canvas& root) {
    int depth = 0;
    const Transform& space = root.transform();
    auto visit = [&](auto& self, const Transform& node, WalkState state) -> void {
        GameObject& object = *node.gameObject();
        if (!object.activeInHierarchy()) return;
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            state.alpha = (group->ignoreParentGroups() ? 1 : state.alpha) * group->alpha();
        }
        const auto* rect = dynamic_cast<const RectTransform*>(&node);
        for (RectMask2D* mask : object.GetComponents<RectMask2D>()) {
            if (!mask->isActiveAndEnabled() || rect == nullptr) continue;
            const Rect area = RectInCanvas(*rect, space);
            state.clip = state.clip ? Intersect(*state.clip, area) : area;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->isActiveAndEnabled() || graphic->canvas() == nullptr) continue;
            CanvasRenderer& renderer = graphic->canvasRenderer();
            renderer.mInheritedAlpha = state.alpha;
            if (state.clip) {
                renderer.EnableRectClipping(*state.clip);
            } else {
                renderer.DisableRectClipping();
            }
            const auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
            const bool outside = state.clip && rect != nullptr && maskable != nullptr && maskable->maskable() &&
                                 (state.clip->width <= 0 || state.clip->height <= 0 ||
                                  !state.clip->Overlaps(RectInCanvas(*rect, space)));
            renderer.SetCull(outside);
            renderer.mAbsoluteDepth = outside ? -1 : depth++;
        }
        for (int i = 0; i < node.childCount(); ++i) self(self, *node.GetChild(i), state);
    };
    visit(visit, space, WalkState{});
}

}  // namespace engine

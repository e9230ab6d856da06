#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawOrder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The storage of a queue taken and worked through goes back to the queue, cleared, for the next
// frame's entries, unless entries came meanwhile (those stay); a frame's marks then allocate nothing.
template <class T>
void HandBack(std::vector<T>& taken, std::vector<T>& queue) {
    if (!queue.empty()) return;
    taken.clear();
    queue.swap(taken);
}

}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() {
    assert(MainThread::IsMainThread());
    static CanvasUpdateRegistry registry;
    return registry;
}

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    Transform::SetChildrenHook([](const Transform& parent) { Instance().MarkDrawOrderDirty(parent); });
}
CanvasUpdateRegistry::~CanvasUpdateRegistry() { Transform::SetChildrenHook(nullptr); }

void CanvasUpdateRegistry::RegisterCanvas(Canvas* canvas) {
    const Weak<Canvas> weak(canvas);
    if (std::find(mCanvases.begin(), mCanvases.end(), weak) == mCanvases.end()) mCanvases.push_back(weak);
    mRootsKnown = false;
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas* canvas) {
    std::erase(mCanvases, Weak<Canvas>(canvas));
    mDrawOrders.erase(canvas);
    mRootsKnown = false;
    GraphicRegistry::Instance().RemoveCanvas(canvas);
}

void CanvasUpdateRegistry::MarkLayoutForRebuild(RectTransform* rect) {
    if (mInLayout || rect == nullptr || rect->mLayoutQueued) return;
    rect->mLayoutQueued = true;
    mLayoutQueue.emplace_back(rect);
}

void CanvasUpdateRegistry::MarkGraphicForRebuild(Graphic* graphic) {
    if (graphic == nullptr || graphic->mRebuildQueued) return;
    graphic->mRebuildQueued = true;
    mGraphicQueue.emplace_back(graphic);
}

namespace {
// Enough to tell a few marks from many on any hierarchy a frame walks; a screen built or torn
// down (or a script reordering in a loop) goes past it and has every drawing order walked again.
constexpr std::size_t kMarksKept = 1 << 16;
}  // namespace

void CanvasUpdateRegistry::MarkDrawOrderDirty(const Transform& node) {
    if (mDrawOrderAllDirty || (!mDrawOrderDirty.empty() && mDrawOrderDirty.back() == &node)) return;
    if (mDrawOrderDirty.size() == kMarksKept) {
        mDrawOrderAllDirty = true;
        mDrawOrderDirty = {};
        return;
    }
    mDrawOrderDirty.push_back(&node);
}

void CanvasUpdateRegistry::PerformUpdate() {
    std::erase_if(mCanvases, [](const Weak<Canvas>& canvas) { return !canvas; });
    const auto canvases = mCanvases;
    for (const auto& canvas : canvases) {
        if (canvas && canvas->isActiveAndEnabled()) canvas->UpdateRootPlacement();
    }
    RunLayout();
    RebuildGraphics();
    if (!mRootsKnown) FindRoots();
    for (const auto& [canvas, order] : mDrawOrders) order->Update(mDrawOrderDirty, mDrawOrderAllDirty, sRectMoved);
    mDrawOrderDirty.clear();
    mDrawOrderAllDirty = false;
    sRectMoved = false;
}

void CanvasUpdateRegistry::FindRoots() {
    mRootsKnown = true;
    std::unordered_map<const Canvas*, std::unique_ptr<CanvasDrawOrder>> kept;
    for (const auto& weak : mCanvases) {
        Canvas* canvas = weak.get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (auto found = mDrawOrders.find(canvas); found != mDrawOrders.end()) kept.emplace(canvas, std::move(found->second));
    }
    // Orders of canvases that are no longer roots let go of their graphics before a root takes them.
    mDrawOrders.clear();
    for (const auto& weak : mCanvases) {
        Canvas* canvas = weak.get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() || kept.contains(canvas)) continue;
        kept.emplace(canvas, std::make_unique<CanvasDrawOrder>(canvas->transform()));
    }
    mDrawOrders = std::move(kept);
}

void CanvasUpdateRegistry::RunLayout() {
    auto queue = std::exchange(mLayoutQueue, {});
    mInLayout = true;
    for (const auto& weak : queue) {
        if (RectTransform* rect = weak.get()) rect->mLayoutQueued = false;
    }
    for (const auto& rect : queue) {
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        // A copy, as a fit may add or remove components; the usual empty list copies for free.
        const std::vector<ContentSizeFitter*> fitters = rect->mFitters.Get(*rect->gameObject());
        for (ContentSizeFitter* fitter : fitters) {
            if (fitter->isActiveAndEnabled()) fitter->Fit();
        }
    }
    mInLayout = false;
    HandBack(queue, mLayoutQueue);
}

void CanvasUpdateRegistry::RebuildGraphics() {
    auto queue = std::exchange(mGraphicQueue, {});
    for (const auto& graphic : queue) {
        if (graphic) graphic->mRebuildQueued = false;
    }
    for (const auto& graphic : queue) {
        if (graphic && graphic->isActiveAndEnabled()) graphic->Rebuild();
    }
    HandBack(queue, mGraphicQueue);
}

}  // namespace engine

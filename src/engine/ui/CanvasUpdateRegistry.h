#pragma once
// The canvas update, run by the frame right after LateUpdate (and by Canvas::ForceUpdateCanvases):
// root screen canvases place their rectangles, the rectangles marked for layout are fitted, the
// graphics marked dirty rebuild (mesh, mesh modifiers, material) once each, and last every root
// canvas's graphics get their depths in drawing order (pre-order over the hierarchy), the alpha of
// their canvas groups, and their cull flag and clip rectangle from the RectMask2Ds around them,
// each root canvas's drawing order walking again only what changed (CanvasDrawOrder). An element
// is queued once however often it is marked: it carries its own "queued" flag. Marks made while
// the layout step runs are dropped (it is the one settling sizes); marks made while graphics
// rebuild wait for the next update. Main thread only.
#include <memory>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class Canvas;
class CanvasDrawOrder;
class Graphic;
class RectTransform;
class Transform;

class CanvasUpdateRegistry {
public:
    static CanvasUpdateRegistry& Instance();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // The enabled canvases, in the order they were enabled.
    const std::vector<Weak<Canvas>>& canvases() const { return mCanvases; }
    void MarkLayoutForRebuild(RectTransform* rect);
    void MarkGraphicForRebuild(Graphic* graphic);
    // The drawing order of the node's subtree (its graphics, groups, clips or children) changed.
    void MarkDrawOrderDirty(const Transform& node);
    // A canvas came, went or moved in the hierarchy: which canvases are roots is found again.
    void CanvasesChanged() { mRootsKnown = false; }
    // An interface rectangle changed its place or size: the clips may cover other graphics now.
    // Static, so that a rectangle that moves every frame (an animating bar's fill) does not look
    // the registry up each time; the next update reads and clears the mark.
    static void RectMoved() { sRectMoved = true; }

    void PerformUpdate();

private:
    CanvasUpdateRegistry();
    ~CanvasUpdateRegistry();

    void RunLayout();
    void RebuildGraphics();
    // Keeps a drawing order for each root canvas, and only for those.
    void FindRoots();

    std::vector<Weak<Canvas>> mCanvases;
    std::vector<Weak<RectTransform>> mLayoutQueue;
    std::vector<Weak<Graphic>> mGraphicQueue;
    bool mInLayout = false;
    std::unordered_map<const Canvas*, std::unique_ptr<CanvasDrawOrder>> mDrawOrders;
    // The nodes marked since the last update, in the order marked, a node marked twice in a row
    // kept once; past kMarksKept they are dropped and every node counts as marked.
    std::vector<const Transform*> mDrawOrderDirty;
    bool mDrawOrderAllDirty = false;
    bool mRootsKnown = false;
    // Every rectangle's mark lies here, whether or not the registry was made yet.
    inline static bool sRectMoved = false;
};

}  // namespace engine

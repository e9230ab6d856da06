#pragma once
// The canvas update, run by the frame right after LateUpdate (and by Canvas::ForceUpdateCanvases):
// root screen canvases place their rectangles, the rectangles marked for layout are fitted, the
// graphics marked dirty rebuild (mesh, mesh modifiers, material) once each, and last every root
// canvas's graphics get their depths in drawing order (pre-order over the hierarchy), the alpha of
// their canvas groups, and their cull flag and clip rectangle from the RectMask2Ds around them.
// Marks made while the layout step runs are dropped (it is the one settling sizes); marks made
// while graphics rebuild wait for the next update. Main thread only.
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class CanvasUpdateRegistry {
public:
    static CanvasUpdateRegistry& Instance();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void MarkLayoutForRebuild(RectTransform* rect);
    void MarkGraphicForRebuild(Graphic* graphic);

    void PerformUpdate();

private:
    void RunLayout();
    void RebuildGraphics();
    void AssignDepths(Canvas& root);

    std::vector<Weak<Canvas>> mCanvases;
    std::vector<Weak<RectTransform>> mLayoutQueue;
    std::vector<Weak<Graphic>> mGraphicQueue;
    bool mInLayout = false;
};

}  // namespace engine

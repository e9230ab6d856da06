#pragma once
// Finds the graphics of the canvas on its own object under a pointer. Candidates are the canvas's
// registered graphics that are raycast targets, drawn (depth not -1), not culled, whose rectangle
// holds the point and whose own raycast test (canvas groups, filters) lets it through; with the
// camera, also those in front of its far plane and not behind it. Hits come highest depth first.
// Graphics turned away from the viewer are skipped while ignoreReversedGraphics is on. Each hit
// carries its canvas's sorting order and its root canvas, whose drawing order numbers the depth.
// Overlay canvases (and camera canvases without a camera) have no event camera, take the canvas's
// sorting order as sort priority and its root's render order as render priority; other canvases
// have neither priority. Subclasses may change the camera and the priorities. The graphics'
// screen boxes are kept between raycasts, so a cast over a canvas where nothing moved runs the
// exact tests only on the graphics whose box holds the point. Main thread only.
#include "engine/scene/CachedComponent.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/GraphicScreenRects.h"

namespace engine {

template <class>
class FieldTable;

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics() const { return mIgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool ignore) { mIgnoreReversedGraphics = ignore; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

protected:
    Canvas* canvas() const;
    // The screen boxes of the canvas's graphics, index for index with the registry's list.
    GraphicScreenRects& screenRects() { return mScreenRects; }

private:
    // The canvas on the object when it is placed as an overlay.
    Canvas* overlayCanvas() const;

    bool mIgnoreReversedGraphics = true;
    GraphicScreenRects mScreenRects;
    // The graphics under the point, kept between casts so that a cast costs no new list; a cast
    // made while another holds it (from a graphic's own test) makes its own.
    std::vector<Graphic*> mHits;
    // Asked several times by every cast and by the event system's sorting.
    mutable CachedComponent<Canvas> mCanvas;

public:
    // The fields templates set, write back and copy.
    static const FieldTable<GraphicRaycaster>& Fields();
};

}  // namespace engine

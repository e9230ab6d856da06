#pragma once
// The graphics of each canvas: a graphic is in its canvas's list while it is enabled, unless it
// was taken out. Each list keeps an index of its graphics, so that adding, finding and removing
// one costs the same however many there are; a removal moves the last graphic into the gap, so
// the list has no order to rely on (raycasters order their hits by depth). Raycasters and the
// canvas update read it. Main thread only.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

class GraphicRegistry {
public:
    static GraphicRegistry& Instance();

    // A second registration of the same pair does nothing.
    void RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    const std::vector<Graphic*>& GetGraphicsForCanvas(Canvas* canvas) const;
    bool Contains(Canvas* canvas, const Graphic* graphic) const;
    // A canvas that goes takes its list with it.
    void RemoveCanvas(Canvas* canvas);

private:
    struct Graphics {
        std::vector<Graphic*> list;
        // Where each graphic sits in the list.
        std::unordered_map<const Graphic*, std::size_t> index;
    };

    std::unordered_map<Canvas*, Graphics> mGraphics;
};

}  // namespace engine

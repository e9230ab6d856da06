#pragma once
// The graphics of each canvas, in the order they registered: a graphic is in its canvas's list
// while it is enabled, unless it was taken out. Raycasters and the canvas update read it. Main
// thread only.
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
    std::unordered_map<Canvas*, std::vector<Graphic*>> mGraphics;
};

}  // namespace engine

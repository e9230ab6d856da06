#pragma once
// The graphics of each canvas: a graphic is in its canvas's list while it is enabled, unless it
// was taken out. A graphic is in one canvas's list at most, as it belongs to its nearest canvas:
// registering it with another canvas moves it there. The graphic keeps its own place in the list,
// so that adding, finding and removing one costs the same however many there are and looks
// nothing up; a removal moves the last graphic into the gap, so the list has no order to rely on
// (raycasters order their hits by depth). Raycasters and the canvas update read it. Each edit of
// a list stamps it from one count shared by every list, so a reader that kept a list's stamp sees
// any change of it, a list dropped and made again included. Main thread only.
#include <cstdint>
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
    // Nothing when the graphic is not in that canvas's list.
    void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // Out of whichever list holds it.
    void Unregister(Graphic* graphic);
    const std::vector<Graphic*>& GetGraphicsForCanvas(Canvas* canvas) const;
    bool Contains(Canvas* canvas, const Graphic* graphic) const;
    // The stamp of the canvas's list's last edit; 0 while it has no list.
    uint64_t ListStamp(Canvas* canvas) const;
    // A canvas that goes takes its list with it.
    void RemoveCanvas(Canvas* canvas);

private:
    struct Graphics {
        std::vector<Graphic*> list;
        uint64_t stamp = 0;
    };

    std::unordered_map<Canvas*, Graphics> mGraphics;
    uint64_t mEdits = 0;
};

}  // namespace engine

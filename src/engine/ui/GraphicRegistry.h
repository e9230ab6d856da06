#pragma once
// The graphics of each canvas: a graphic is in its canvas's list while it is enabled, unless it
// was taken out. Each list keeps an index of its graphics, so that adding, finding and removing
// one costs the same however many there are; a removal moves the last graphic into the gap, so
// the list has no order to rely on (raycasters order their hits by depth). Raycasters and the
// canvas update read it. Each edit of a list stamps it from one count shared by every list, so a
// reader that kept a list's stamp sees any change of it, a list dropped and made again included.
// Main thread only.
#include <cstddef>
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
    void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    const std::vector<Graphic*>& GetGraphicsForCanvas(Canvas* canvas) const;
    bool Contains(Canvas* canvas, const Graphic* graphic) const;
    // The stamp of the canvas's list's last edit; 0 while it has no list.
    uint64_t ListStamp(Canvas* canvas) const;
    // A canvas that goes takes its list with it.
    void RemoveCanvas(Canvas* canvas);

private:
    struct Graphics {
        std::vector<Graphic*> list;
        // Where each graphic sits in the list.
        std::unordered_map<const Graphic*, std::size_t> index;
        uint64_t stamp = 0;
    };

    std::unordered_map<Canvas*, Graphics> mGraphics;
    uint64_t mEdits = 0;
};

}  // namespace engine

/*
 * Keeps one list of graphics per canvas, while each graphic stores which list holds it and at what
 * slot. Those two fields mirror the lists and must change together with them. A list exists only
 * while it has members, so the last removal erases it. Canvas pointers serve as keys and are not
 * dereferenced here.
 */
#include "engine/ui/GraphicRegistry.h"

#include <cassert>

#include "engine/runtime/MainThread.h"
#include "engine/ui/Graphic.h"

namespace engine {

GraphicRegistry& GraphicRegistry::Instance() {
    assert(MainThread::IsMainThread());
    static GraphicRegistry registry;
    return registry;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (canvas == nullptr || graphic == nullptr || graphic->mListedIn == canvas) return;
    // Leaves the old list first: the graphic can record only one place, and overwriting it would
    // strand the old entry.
    Unregister(graphic);
    Graphics& graphics = mGraphics[canvas];
    graphic->mListedIn = canvas;
    graphic->mListSlot = graphics.list.size();
    graphics.list.push_back(graphic);
    graphics.stamp = ++mEdits;
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (graphic != nullptr && canvas != nullptr && graphic->mListedIn == canvas) Unregister(graphic);
}

void GraphicRegistry::Unregister(Graphic* graphic) {
    if (graphic == nullptr || graphic->mListedIn == nullptr) return;
    const auto found = mGraphics.find(graphic->mListedIn);
    graphic->mListedIn = nullptr;
    if (found == mGraphics.end()) return;
    Graphics& graphics = found->second;
    const size_t gap = graphic->mListSlot;
    // Removing B from [A, B, C, D] puts D into slot 1 and gives [A, D, C]. D's stored slot must
    // follow, or its own removal would take out the wrong graphic.
    if (gap + 1 != graphics.list.size()) {
        Graphic* last = graphics.list.back();
        graphics.list[gap] = last;
        last->mListSlot = gap;
    }
    graphics.list.pop_back();
    graphics.stamp = ++mEdits;
    // Comes last, as erasing ends the life of the entry that the reference above points to.
    if (graphics.list.empty()) mGraphics.erase(found);
}

// Returns the live list, not a copy, so registering or removing a graphic changes it under a
// reader that is looping over it.
const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas) const {
    static const std::vector<Graphic*> kNone;
    const auto found = mGraphics.find(canvas);
    return found == mGraphics.end() ? kNone : found->second.list;
}

bool GraphicRegistry::Contains(Canvas* canvas, const Graphic* graphic) const {
    return canvas != nullptr && graphic != nullptr && graphic->mListedIn == canvas;
}

uint64_t GraphicRegistry::ListStamp(Canvas* canvas) const {
    const auto found = mGraphics.find(canvas);
    return found == mGraphics.end() ? 0 : found->second.stamp;
}

void GraphicRegistry::RemoveCanvas(Canvas* canvas) {
    const auto found = mGraphics.find(canvas);
    if (found == mGraphics.end()) return;
    // Every graphic of a list is live: one that goes leaves its list first.
    for (Graphic* graphic : found->second.list) graphic->mListedIn = nullptr;
    mGraphics.erase(found);
}

}  // namespace engine

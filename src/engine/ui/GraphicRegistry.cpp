#include "engine/ui/GraphicRegistry.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {

GraphicRegistry& GraphicRegistry::Instance() {
    assert(MainThread::IsMainThread());
    static GraphicRegistry registry;
    return registry;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (canvas == nullptr || graphic == nullptr) return;
    Graphics& graphics = mGraphics[canvas];
    if (!graphics.index.try_emplace(graphic, graphics.list.size()).second) return;
    graphics.list.push_back(graphic);
    graphics.stamp = ++mEdits;
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    const auto found = mGraphics.find(canvas);
    if (found == mGraphics.end()) return;
    Graphics& graphics = found->second;
    const auto entry = graphics.index.find(graphic);
    if (entry == graphics.index.end()) return;
    const size_t gap = entry->second;
    graphics.index.erase(entry);
    if (gap + 1 != graphics.list.size()) {
        Graphic* last = graphics.list.back();
        graphics.list[gap] = last;
        graphics.index[last] = gap;
    }
    graphics.list.pop_back();
    graphics.stamp = ++mEdits;
    if (graphics.list.empty()) mGraphics.erase(found);
}

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas) const {
    static const std::vector<Graphic*> kNone;
    const auto found = mGraphics.find(canvas);
    return found == mGraphics.end() ? kNone : found->second.list;
}

bool GraphicRegistry::Contains(Canvas* canvas, const Graphic* graphic) const {
    const auto found = mGraphics.find(canvas);
    return found != mGraphics.end() && found->second.index.contains(graphic);
}

uint64_t GraphicRegistry::ListStamp(Canvas* canvas) const {
    const auto found = mGraphics.find(canvas);
    return found == mGraphics.end() ? 0 : found->second.stamp;
}

void GraphicRegistry::RemoveCanvas(Canvas* canvas) { mGraphics.erase(canvas); }

}  // namespace engine

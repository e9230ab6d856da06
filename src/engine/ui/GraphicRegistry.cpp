#include "engine/ui/GraphicRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {

GraphicRegistry& GraphicRegistry::Instance() {
    assert(MainThread::IsMainThread());
    static GraphicRegistry registry;
    return registry;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (canvas == nullptr || graphic == nullptr || Contains(canvas, graphic)) return;
    mGraphics[canvas].push_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    const auto found = mGraphics.find(canvas);
    if (found == mGraphics.end()) return;
    std::erase(found->second, graphic);
    if (found->second.empty()) mGraphics.erase(found);
}

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas) const {
    static const std::vector<Graphic*> kNone;
    const auto found = mGraphics.find(canvas);
    return found == mGraphics.end() ? kNone : found->second;
}

bool GraphicRegistry::Contains(Canvas* canvas, const Graphic* graphic) const {
    const auto& graphics = GetGraphicsForCanvas(canvas);
    return std::find(graphics.begin(), graphics.end(), graphic) != graphics.end();
}

void GraphicRegistry::RemoveCanvas(Canvas* canvas) { mGraphics.erase(canvas); }

}  // namespace engine

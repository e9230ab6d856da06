/*
 * Stores a line's points behind bounds checks and names the fields that templates can set.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"

namespace engine {

// A negative count empties the list: -2 becomes 0, where a direct cast to size_t would ask for a
// huge size.
void LineRenderer::SetPositionCount(int count) { mPositions.resize(static_cast<size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
    // An empty line has count 0, so every index gives zero.
    if (index < 0 || index >= positionCount()) return {};
    return mPositions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    mPositions[static_cast<size_t>(index)] = position;
}

const FieldTable<LineRenderer>& LineRenderer::Fields() {
    static const auto table = FieldTable<LineRenderer>()
                                  .Include(Renderer::Fields())
                                  .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
                                  .Value("useWorldSpace", &LineRenderer::useWorldSpace)
                                  .Value("widthMultiplier", &LineRenderer::widthMultiplier);
    return table;
}

}  // namespace engine

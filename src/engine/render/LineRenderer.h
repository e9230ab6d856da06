#pragma once
// A renderer that draws a line through a list of points, recorded as data: the points (in world
// space, or in the object's local space when useWorldSpace is off) and a width multiplier.
// Setting the count keeps the first points and fills new ones with zero; a point outside the
// count is neither read nor written (reads give zero). Template fields: the renderer's, then
// "positions", "useWorldSpace" (default true) and "widthMultiplier" (default 1). Main thread only.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class>
class FieldTable;

class LineRenderer final : public Renderer {
public:
    static const FieldTable<LineRenderer>& Fields();

    int positionCount() const { return static_cast<int>(mPositions.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& positions() const { return mPositions; }
    void SetPositions(std::vector<Vector3> positions) { mPositions = std::move(positions); }

    bool useWorldSpace = true;
    float widthMultiplier = 1;

private:
    std::vector<Vector3> mPositions;
};

}  // namespace engine

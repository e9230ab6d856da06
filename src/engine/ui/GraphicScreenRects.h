#pragma once
// The screen rectangles of one canvas's graphics, kept between raycasts: each graphic's corners as
// seen through the canvas's event camera (or the screen itself for an overlay), boxed. A box holds
// every screen point at which the graphic's own rectangle test can pass, so a raycaster tests the
// boxes first and runs the exact checks only on the graphics whose box holds the point. The boxes
// are worked out again when anything could have changed them: a transform moved or resized
// (PlacementStamp), the canvas's graphic list edited (GraphicRegistry::ListStamp), or the camera's
// matrices or pixel rectangle changed. Owned by one raycaster; main thread only, like the canvas.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

struct ScreenBox {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    // Edges included, so that a point on the rectangle's edge reaches the exact test.
    bool Contains(const Vector2& point) const {
        return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
    }
};

class GraphicScreenRects {
public:
    // The boxes of `graphics` (the registry's list for `canvas`), index for index.
    const std::vector<ScreenBox>& Get(Canvas* canvas, const std::vector<Graphic*>& graphics, const Camera* camera);

private:
    bool StillValid(Canvas* canvas, const Camera* camera) const;
    void Rebuild(const std::vector<Graphic*>& graphics, const Camera* camera);

    std::vector<ScreenBox> mBoxes;
    bool mBuilt = false;
    Canvas* mCanvas = nullptr;
    uint64_t mListStamp = 0;
    uint64_t mPlacementStamp = 0;
    const Camera* mCamera = nullptr;
    Matrix4x4 mWorldToCamera;
    Matrix4x4 mProjection;
    Rect mPixels;
};

}  // namespace engine

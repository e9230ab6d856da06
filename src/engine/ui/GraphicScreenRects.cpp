#include "engine/ui/GraphicScreenRects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/PlacementStamp.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Holds every point: for a graphic whose corners cannot be boxed on the screen (one behind the
// camera, or not finite), which the exact test then decides alone.
constexpr ScreenBox kEverywhere{-kInfinity, -kInfinity, kInfinity, kInfinity};

// The box and the exact test reach the same point along different roads of float arithmetic; a
// margin well above their rounding keeps a point on an edge inside the box.
ScreenBox Widened(ScreenBox box) {
    const float reach = std::max({std::abs(box.minX), std::abs(box.maxX), std::abs(box.minY), std::abs(box.maxY)});
    const float margin = 1e-4f * (1 + reach);
    return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

ScreenBox BoxOf(const std::array<Vector2, 4>& points) {
    ScreenBox box{kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (const Vector2& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return kEverywhere;
        box.minX = std::min(box.minX, point.x);
        box.minY = std::min(box.minY, point.y);
        box.maxX = std::max(box.maxX, point.x);
        box.maxY = std::max(box.maxY, point.y);
    }
    return Widened(box);
}

}  // namespace

const std::vector<ScreenBox>& GraphicScreenRects::Get(Canvas* canvas, const std::vector<Graphic*>& graphics,
                                                      const Camera* camera) {
    if (!StillValid(canvas, camera)) {
        mCanvas = canvas;
        mListStamp = GraphicRegistry::Instance().ListStamp(canvas);
        mPlacementStamp = PlacementStamp::Current();
        mCamera = camera;
        if (camera != nullptr) {
            mWorldToCamera = camera->worldToCameraMatrix();
            mProjection = camera->projectionMatrix();
            mPixels = camera->pixelRect();
        }
        Rebuild(graphics, camera);
        mBuilt = true;
    }
    return mBoxes;
}

bool GraphicScreenRects::StillValid(Canvas* canvas, const Camera* camera) const {
    if (!mBuilt || canvas != mCanvas || camera != mCamera) return false;
    if (GraphicRegistry::Instance().ListStamp(canvas) != mListStamp) return false;
    if (PlacementStamp::Current() != mPlacementStamp) return false;
    // A camera's matrices can change without any transform moving: a settable matrix, a new
    // field of view or aspect, a resized screen.
    return camera == nullptr || (camera->worldToCameraMatrix() == mWorldToCamera &&
                                 camera->projectionMatrix() == mProjection && camera->pixelRect() == mPixels);
}

void GraphicScreenRects::Rebuild(const std::vector<Graphic*>& graphics, const Camera* camera) {
    mBoxes.clear();
    mBoxes.reserve(graphics.size());
    for (Graphic* graphic : graphics) {
        const std::array<Vector3, 4> corners = graphic->rectTransform().GetWorldCorners();
        std::array<Vector2, 4> screen;
        bool boxed = true;
        for (size_t i = 0; i < corners.size() && boxed; ++i) {
            if (camera == nullptr) {
                // An overlay looks along +Z: a point's screen position is its x and y.
                screen[i] = corners[i].xy();
                continue;
            }
            const Vector3 view = mWorldToCamera.MultiplyPoint3x4(corners[i]);
            // The exact test's ray starts on the near plane: a corner nearer than that projects
            // through the camera and bounds nothing.
            if (-view.z < camera->nearClipPlane()) {
                boxed = false;
                break;
            }
            const Vector3 ndc = mProjection.MultiplyPoint(view);
            screen[i] = {mPixels.x + (ndc.x + 1) / 2 * mPixels.width, mPixels.y + (ndc.y + 1) / 2 * mPixels.height};
        }
        mBoxes.push_back(boxed ? BoxOf(screen) : kEverywhere);
    }
}

}  // namespace engine

/*
 * Carries points between the screen and a rectangle's plane, and snaps points to whole pixels.
 * Screen points become a ray or a homogeneous line, which is then met with the plane; a null
 * camera means the screen and the world share x and y. Snapping goes the other way first, from
 * local through world to screen, rounds there and returns at the same depth. The canvas settings
 * that decide on snapping are read from the root canvas.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An overlay's world is the screen: the point looks into it from in front.
constexpr float kOverlayEye = -100;

// Without a camera the ray starts at z = -100 and runs along +Z, so a plane at a lower z counts as
// behind it.
Ray ScreenRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Ray({screenPoint.x, screenPoint.y, kOverlayEye}, Vector3::forward());
}

// The same line as two homogeneous points, the first its origin.
std::pair<Vector4, Vector4> ScreenLine(const Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToLine({screenPoint.x, screenPoint.y, 0});
    // The second point lies one unit further along +Z, giving the same direction as ScreenRay.
    return {{screenPoint.x, screenPoint.y, kOverlayEye, 1}, {screenPoint.x, screenPoint.y, kOverlayEye + 1, 1}};
}

// A nested canvas is placed, and so snapped, as its root is.
bool Adjusts(const Canvas* canvas) {
    if (canvas == nullptr) return false;
    const Canvas& root = canvas->rootCanvas();
    return root.renderMode() != RenderMode::WorldSpace && root.scaleFactor() != 0 && root.pixelPerfect();
}

}  // namespace

// Meets the rectangle's endless plane, not its bounds. The sign of the normal cancels out, as both
// dot products use it: for an unturned overlay rectangle at z = 0, facing is -1 and the numerator
// -100, so the distance is 100.
std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    const Ray ray = ScreenRay(camera, screenPoint);
    const Vector3 normal = rect.rotation() * Vector3{0, 0, -1};
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray almost along the plane would divide by nearly zero and land absurdly far away.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    return LineToLocalPointInRectangle(rect, ScreenLine(camera, screenPoint));
}

// The containment test runs in local space, so a turned or scaled rectangle needs no special case.
// A point that misses the plane is outside.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr) return worldPoint.xy();
    return camera->WorldToScreenPoint(worldPoint).xy();
}

// On an unscaled, unturned overlay element placed at x = 10.3, local x = 5 lands on screen at
// 15.3, is rounded to 15 and comes back as 4.7.
Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const RectTransform& element,
                                               const Canvas* canvas) {
    if (!Adjusts(canvas)) return point;
    const Canvas& root = canvas->rootCanvas();
    const Camera* camera = root.effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? root.worldCamera() : nullptr;
    const Vector3 world = element.TransformPoint(point);
    const Vector2 screen = WorldToScreenPoint(camera, world);
    const Vector2 snapped{std::round(screen.x), std::round(screen.y)};
    // Keeping the world z means the point shifts only across the screen.
    if (camera == nullptr) return element.InverseTransformPoint({snapped.x, snapped.y, world.z}).xy();
    // A screen point alone names a whole line of world points; the original depth picks the one as
    // far from the camera as before.
    const float depth = camera->WorldToScreenPoint(world).z;
    return element.InverseTransformPoint(camera->ScreenToWorldPoint({snapped.x, snapped.y, depth})).xy();
}

// Each corner is rounded by itself, so the size can change too: on an unscaled overlay, edges at
// 10.3 and 20.6 become 10 and 21, and the width goes from 10.3 to 11.
Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas* canvas) {
    const Rect r = rect.rect();
    if (!Adjusts(canvas)) return r;
    const Vector2 low = PixelAdjustPoint(r.min(), rect, canvas);
    const Vector2 high = PixelAdjustPoint(r.max(), rect, canvas);
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine

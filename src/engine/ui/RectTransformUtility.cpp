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

Ray ScreenRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Ray({screenPoint.x, screenPoint.y, kOverlayEye}, Vector3::forward());
}

// The same line as two homogeneous points, the first its origin.
std::pair<Vector4, Vector4> ScreenLine(const Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToLine({screenPoint.x, screenPoint.y, 0});
    return {{screenPoint.x, screenPoint.y, kOverlayEye, 1}, {screenPoint.x, screenPoint.y, kOverlayEye + 1, 1}};
}

// A nested canvas is placed, and so snapped, as its root is.
bool Adjusts(const Canvas* canvas) {
    if (canvas == nullptr) return false;
    const Canvas& root = canvas->rootCanvas();
    return root.renderMode() != RenderMode::WorldSpace && root.scaleFactor() != 0 && root.pixelPerfect();
}

}  // namespace

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    const Ray ray = ScreenRay(camera, screenPoint);
    const Vector3 normal = rect.rotation() * Vector3{0, 0, -1};
    const float facing = Vector3::Dot(ray.direction, normal);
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

std::optional<Vector2> RectTransformUtility::LineToLocalPointInRectangle(const RectTransform& rect,
                                                                        const std::pair<Vector4, Vector4>& line) {
    // The line taken into the rectangle's own space meets its plane at local z = 0. Its ends stay
    // homogeneous and the meeting point is solved with one division at the end, instead of
    // dividing each end by its w and making a unit direction first.
    const glm::mat4& toLocal = rect.worldToLocalMatrix().m;
    const glm::vec4 n = toLocal * line.first.glm();
    const glm::vec4 f = toLocal * line.second.glm();
    // The direction from the near end to the far one, scaled by both w.
    const glm::vec3 d = glm::vec3(f) * n.w - glm::vec3(n) * f.w;
    // Parallel when the direction's z is under a millionth of its length (compared squared).
    if (d.z * d.z < 1e-12f * glm::dot(d, d)) return std::nullopt;
    // Behind when the plane lies against the direction from the near end.
    if (-n.z * d.z < 0) return std::nullopt;
    const float perW = 1.0f / (n.w * d.z);
    return Vector2{(n.x * d.z - d.x * n.z) * perW, (n.y * d.z - d.y * n.z) * perW};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr) return worldPoint.xy();
    return camera->WorldToScreenPoint(worldPoint).xy();
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const RectTransform& element,
                                               const Canvas* canvas) {
    if (!Adjusts(canvas)) return point;
    const Canvas& root = canvas->rootCanvas();
    const Camera* camera = root.effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? root.worldCamera() : nullptr;
    const Vector3 world = element.TransformPoint(point);
    const Vector2 screen = WorldToScreenPoint(camera, world);
    const Vector2 snapped{std::round(screen.x), std::round(screen.y)};
    if (camera == nullptr) return element.InverseTransformPoint({snapped.x, snapped.y, world.z}).xy();
    const float depth = camera->WorldToScreenPoint(world).z;
    return element.InverseTransformPoint(camera->ScreenToWorldPoint({snapped.x, snapped.y, depth})).xy();
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas* canvas) {
    const Rect r = rect.rect();
    if (!Adjusts(canvas)) return r;
    const Vector2 low = PixelAdjustPoint(r.min(), rect, canvas);
    const Vector2 high = PixelAdjustPoint(r.max(), rect, canvas);
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine

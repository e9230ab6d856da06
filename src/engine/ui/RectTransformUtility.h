#pragma once
// Conversions between screen points and interface rectangles. The camera is the canvas's: none
// (nullptr) for an overlay canvas, whose world space is the screen in pixels, where a screen
// point looks along +Z; a camera canvas's or a world canvas's camera otherwise.
#include <optional>
#include <utility>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    // Where the screen point's ray meets the rectangle's plane, in the rectangle's local space;
    // nullopt when the ray runs parallel to it or the plane lies behind.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint, const Camera* camera);
    // Where a line given as two homogeneous world points (w > 0) meets the rectangle's plane, in
    // its local space; nullopt when the line runs parallel to it or the plane lies behind the
    // first point, seen towards the second. Inline, because an optional point returned from a call
    // comes back through memory with its flag written as a byte and read back as a word, a load
    // that waits for the store: the per-point callers build it in registers instead.
    static std::optional<Vector2> LineToLocalPointInRectangle(const RectTransform& rect,
                                                              const std::pair<Vector4, Vector4>& line);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint, const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

    // A local point of the element moved onto the nearest whole screen pixel; unchanged unless the
    // canvas is a pixel-perfect screen canvas (a nested canvas: unless its root is).
    static Vector2 PixelAdjustPoint(const Vector2& point, const RectTransform& element, const Canvas* canvas);
    // The rectangle with its corners on whole pixels, likewise.
    static Rect PixelAdjustRect(const RectTransform& rect, const Canvas* canvas);
};

inline std::optional<Vector2> RectTransformUtility::LineToLocalPointInRectangle(const RectTransform& rect,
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

}  // namespace engine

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
    // first point, seen towards the second.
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

}  // namespace engine

#pragma once
// A camera: projection settings and the conversions between world, viewport and screen points.
// World space is left-handed with Y up and the camera looks along its own +Z; camera space looks
// down -Z (worldToCameraMatrix is the inverse of the camera's placement with Z negated) and the
// projection is OpenGL's, clip depth -1 to 1. Screen points are pixels from the lower-left corner
// of the camera's pixel rectangle's target (the screen or the target texture); viewport points
// run 0 to 1; in both, z is the distance along the camera's forward. Either matrix may be set by
// hand; the conversions then use it until it is reset to the one derived from the settings.
// Main thread only.
#include <memory>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/BehaviourRoster.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

class Camera final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Camera>& Fields();
    Camera();

    // Every camera, in the order they were made, until destroyed: what the render phase and the
    // pointer messages walk.
    static RosterOf<Camera>& all();
    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();

    float fieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }
    bool orthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
    // Half the view's height in world units.
    float orthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float distance) { mNear = distance; }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float distance) { mFar = distance; }
    // Cameras render by increasing depth.
    float depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    int targetDisplay() const { return mTargetDisplay; }
    void SetTargetDisplay(int display) { mTargetDisplay = display; }
    // A layer bit mask; every layer by default.
    int cullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    const std::shared_ptr<Texture>& targetTexture() const { return mTargetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { mTargetTexture = std::move(texture); }
    // The viewport rectangle within the target, 0 to 1.
    const Rect& rect() const { return mRect; }
    void SetRect(const Rect& rect) { mRect = rect; }

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // The matrices in use: the ones set by hand, else the ones the settings derive.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) { mWorldToCamera = matrix; }
    void SetProjectionMatrix(const Matrix4x4& matrix) { mProjection = matrix; }
    void ResetWorldToCameraMatrix() { mWorldToCamera.reset(); }
    void ResetProjectionMatrix() { mProjection.reset(); }

    // Takes every setting of `other` (projection, clip planes, depth, display, culling mask, target
    // texture, viewport rectangle and any hand-set matrices); the placement stays this camera's.
    void CopyFrom(const Camera& other);

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

private:
    float mFieldOfView = 60;
    bool mOrthographic = false;
    float mOrthographicSize = 5;
    float mNear = 0.3f;
    float mFar = 1000;
    float mDepth = 0;
    int mTargetDisplay = 0;
    int mCullingMask = -1;
    std::shared_ptr<Texture> mTargetTexture;
    Rect mRect{0, 0, 1, 1};
    std::optional<Matrix4x4> mWorldToCamera;
    std::optional<Matrix4x4> mProjection;
};

}  // namespace engine

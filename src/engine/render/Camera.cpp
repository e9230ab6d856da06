#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {

// The camera-space point at normalised device x and y whose distance along the view is depth.
glm::vec3 CameraPointAt(const glm::mat4& inverseProjection, float ndcX, float ndcY, float depth) {
    auto unproject = [&](float ndcZ) {
        const glm::vec4 p = inverseProjection * glm::vec4(ndcX, ndcY, ndcZ, 1.0f);
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 nearPoint = unproject(-1.0f);
    const glm::vec3 farPoint = unproject(1.0f);
    const float t = (depth + nearPoint.z) / (nearPoint.z - farPoint.z);
    return nearPoint + (farPoint - nearPoint) * t;
}

// The world point at a viewport point, through the inverses of the camera's matrices.
Vector3 ViewportToWorld(const Vector3& viewport, const glm::mat4& inverseProjection, const Matrix4x4& cameraToWorld) {
    const glm::vec3 view = CameraPointAt(inverseProjection, viewport.x * 2 - 1, viewport.y * 2 - 1, viewport.z);
    return cameraToWorld.MultiplyPoint3x4(Vector3(view));
}

}  // namespace

Camera::Camera() { all().Join(*this); }

RosterOf<Camera>& Camera::all() {
    static RosterOf<Camera> cameras;
    return cameras;
}

Camera* Camera::main() {
    Camera* found = nullptr;
    all().ForEach([&found](Camera& camera) {
        if (found == nullptr && camera.isActiveAndEnabled() && camera.gameObject()->CompareTag("MainCamera")) {
            found = &camera;
        }
    });
    return found;
}

Rect Camera::pixelRect() const {
    const float width = static_cast<float>(mTargetTexture ? mTargetTexture->width() : Screen::width());
    const float height = static_cast<float>(mTargetTexture ? mTargetTexture->height() : Screen::height());
    return {mRect.x * width, mRect.y * height, mRect.width * width, mRect.height * height};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::CopyFrom(const Camera& other) {
    mFieldOfView = other.mFieldOfView;
    mOrthographic = other.mOrthographic;
    mOrthographicSize = other.mOrthographicSize;
    mNear = other.mNear;
    mFar = other.mFar;
    mDepth = other.mDepth;
    mTargetDisplay = other.mTargetDisplay;
    mCullingMask = other.mCullingMask;
    mTargetTexture = other.mTargetTexture;
    mRect = other.mRect;
    mWorldToCamera = other.mWorldToCamera;
    mProjection = other.mProjection;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (mWorldToCamera) return *mWorldToCamera;
    const Matrix4x4 placement = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    return Matrix4x4(glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1))) * placement.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (mProjection) return *mProjection;
    if (mOrthographic) {
        const float halfWidth = mOrthographicSize * aspect();
        return Matrix4x4(glm::ortho(-halfWidth, halfWidth, -mOrthographicSize, mOrthographicSize, mNear, mFar));
    }
    return Matrix4x4(glm::perspective(glm::radians(mFieldOfView), aspect(), mNear, mFar));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    return {(ndc.x + 1) / 2, (ndc.y + 1) / 2, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ViewportToWorld(viewport, glm::inverse(projectionMatrix().m), worldToCameraMatrix().inverse());
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    auto part = [](float v, float size) { return size != 0 ? v / size : 0.0f; };
    return {part(screen.x - pixels.x, pixels.width), part(screen.y - pixels.y, pixels.height), screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Both ends share the inverted matrices.
    const glm::mat4 inverseProjection = glm::inverse(projectionMatrix().m);
    const Matrix4x4 cameraToWorld = worldToCameraMatrix().inverse();
    const Vector3 nearPoint = ViewportToWorld({viewport.x, viewport.y, mNear}, inverseProjection, cameraToWorld);
    const Vector3 farPoint = ViewportToWorld({viewport.x, viewport.y, mFar}, inverseProjection, cameraToWorld);
    return Ray(nearPoint, farPoint - nearPoint);
}

const FieldTable<Camera>& Camera::Fields() {
    static const auto table = FieldTable<Camera>()
                                  .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
                                  .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
                                  .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
                                  .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
                                  .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
                                  .Property("depth", &Camera::depth, &Camera::SetDepth)
                                  .Property("targetDisplay", &Camera::targetDisplay, &Camera::SetTargetDisplay)
                                  .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
    return table;
}

}  // namespace engine

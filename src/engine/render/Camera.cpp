#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderPhase.h"
#include "engine/runtime/Debug.h"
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

Weak<Camera>& CurrentCamera() {
    static Weak<Camera> current;
    return current;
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

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    all().ForEach([&cameras](Camera& camera) {
        if (camera.isActiveAndEnabled()) cameras.push_back(&camera);
    });
    return cameras;
}

Camera* Camera::current() { return CurrentCamera().get(); }

void Camera::SetCurrent(Camera* camera) { CurrentCamera() = camera; }

void Camera::SetTargetTexture(std::shared_ptr<Texture> texture) {
    mTargetTexture = std::move(texture);
    mColourBuffer = {};
    mDepthBuffer = {};
}

void Camera::SetTargetBuffers(RenderBuffer colour, RenderBuffer depth) {
    mColourBuffer = std::move(colour);
    mDepthBuffer = std::move(depth);
}

std::shared_ptr<RenderTexture> Camera::activeTarget() const {
    if (mColourBuffer.texture != nullptr) return mColourBuffer.texture;
    return std::dynamic_pointer_cast<RenderTexture>(mTargetTexture);
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    mReplacementShader = std::move(shader);
    mReplacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    mReplacementShader = nullptr;
    mReplacementTag.clear();
}

void Camera::AddCommandBuffer(CameraEvent point, std::shared_ptr<CommandBuffer> buffer) {
    if (buffer == nullptr) {
        Debug::LogError("Camera " + name() + ": AddCommandBuffer without a buffer is ignored");
        return;
    }
    mCommandBuffers.emplace_back(point, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent point, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase_if(mCommandBuffers, [&](const auto& entry) { return entry.first == point && entry.second == buffer; });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent point) const {
    std::vector<std::shared_ptr<CommandBuffer>> buffers;
    for (const auto& [at, buffer] : mCommandBuffers) {
        if (at == point) buffers.push_back(buffer);
    }
    return buffers;
}

void Camera::Render() { RenderWithShader(mReplacementShader, mReplacementTag); }

void Camera::RenderWithShader(std::shared_ptr<Shader> shader, const std::string& tag) {
    RenderPhase::Turn(*this, {std::move(shader), tag});
}

Rect Camera::pixelRect() const {
    const Texture* target = mColourBuffer.texture != nullptr ? mColourBuffer.texture.get() : mTargetTexture.get();
    const float width = static_cast<float>(target != nullptr ? target->width() : Screen::width());
    const float height = static_cast<float>(target != nullptr ? target->height() : Screen::height());
    return {mRect.x * width, mRect.y * height, mRect.width * width, mRect.height * height};
}

float Camera::aspect() const {
    if (mAspect) return *mAspect;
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
    mClearFlags = other.mClearFlags;
    mBackgroundColor = other.mBackgroundColor;
    mAllowHDR = other.mAllowHDR;
    mDepthTextureMode = other.mDepthTextureMode;
    mRenderingPath = other.mRenderingPath;
    mReplacementShader = other.mReplacementShader;
    mReplacementTag = other.mReplacementTag;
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

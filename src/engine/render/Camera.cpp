/*
 * Converts points between world, viewport and screen, and holds the settings a camera renders
 * with. The public conversions take the pixel rectangle, get a ratio from WidthToHeight and pass
 * it to private ones, which fetch their matrices from Kept. Kept returns the cached set while
 * settings, ratio and placement stand, and otherwise goes through Refreshed, which calls Derive if
 * the set must be remade. A setter of a value the matrices depend on has to raise mSettingsCount,
 * or stale matrices stay in use. Const conversions also write this cache, without a lock.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderPhase.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PlacementStamp.h"
#include "engine/scene/Transform.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {

Vector3 ViewportToScreen(const Vector3& viewport, const Rect& pixels) {
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 ScreenToViewport(const Vector3& screen, const Rect& pixels) {
    // A rectangle with no width or height gives 0 on that axis instead of a division by zero.
    // Otherwise x = 500 in a rectangle at 100 and 800 wide gives 0.5.
    auto part = [](float v, float size) { return size != 0 ? v / size : 0.0f; };
    return {part(screen.x - pixels.x, pixels.width), part(screen.y - pixels.y, pixels.height), screen.z};
}

// The ray from the line's first end through its second.
Ray RayAlong(const std::pair<Vector4, Vector4>& line) {
    // Both ends are homogeneous and become points only after division by their own w: (2, 4, 6, 2)
    // stands for (1, 2, 3).
    const glm::vec3 origin = glm::vec3(line.first.glm()) * (1.0f / line.first.w);
    const glm::vec3 far = glm::vec3(line.second.glm()) * (1.0f / line.second.w);
    return Ray(Vector3(origin), Vector3(far - origin));
}

Weak<Camera>& CurrentCamera() {
    static Weak<Camera> current;
    return current;
}

}  // namespace

// The line's ends in world space and their camera-space z.
struct Camera::ClipLine {
    glm::vec3 nearPoint;
    glm::vec3 farPoint;
    float nearZ;
    float farZ;

    // The point on the line whose distance along the view is `depth`.
    Vector3 AtDepth(float depth) const {
        // Camera-space z is negative in front of the camera, so the wanted point has z = -depth,
        // and this solves the line for it. With the ends at z -1 and -11, depth 6 gives (6 - 1) /
        // (-1 + 11) = 0.5, halfway. A depth outside the two planes extends the line past its ends.
        const float t = (depth + nearZ) / (nearZ - farZ);
        return Vector3(nearPoint + (farPoint - nearPoint) * t);
    }
};

Camera::Camera() { all().Join(*this); }

RosterOf<Camera>& Camera::all() {
    static RosterOf<Camera> cameras;
    return cameras;
}

Camera* Camera::main() {
    Camera* found = nullptr;
    all().ForEach([&found](Camera& camera) {
        // ForEach goes on after a match, so the null test is what keeps the first camera rather
        // than the last.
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
    // activeTarget and pixelRect prefer the colour buffer's texture, so a buffer left here would
    // hide the new target. A null texture therefore brings the camera back to the screen.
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

// The list is a copy that shares the buffers, so a caller may add or remove entries while walking
// it.
std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent point) const {
    std::vector<std::shared_ptr<CommandBuffer>> buffers;
    for (const auto& [at, buffer] : mCommandBuffers) {
        if (at == point) buffers.push_back(buffer);
    }
    return buffers;
}

void Camera::Render() { RenderWithShader(mReplacementShader, mReplacementTag); }

// The shader and tag go to this one turn only; the stored replacement is not touched and applies
// again to the next.
void Camera::RenderWithShader(std::shared_ptr<Shader> shader, const std::string& tag) {
    RenderPhase::Turn(*this, {std::move(shader), tag});
}

Rect Camera::pixelRect() const {
    const Texture* target = mColourBuffer.texture != nullptr ? mColourBuffer.texture.get() : mTargetTexture.get();
    const float width = static_cast<float>(target != nullptr ? target->width() : Screen::width());
    const float height = static_cast<float>(target != nullptr ? target->height() : Screen::height());
    // A viewport rectangle of (0.5, 0, 0.5, 1) on a 1920 by 1080 target gives (960, 0, 960, 1080).
    return {mRect.x * width, mRect.y * height, mRect.width * width, mRect.height * height};
}

float Camera::aspect() const { return WidthToHeight(pixelRect()); }

float Camera::WidthToHeight(const Rect& pixels) const {
    if (mAspect) return *mAspect;
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::CopyFrom(const Camera& other) {
    // The count is raised, not copied: mKept is checked against this camera's own count, and the
    // other's could happen to equal the one mKept was made at, which would pass old matrices off
    // as current.
    ++mSettingsCount;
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

const Camera::Matrices& Camera::Kept(float ratio) const {
    const uint64_t placements = PlacementStamp::Current();
    // sameSettings is true only when mKept holds a value, which the next line and Refreshed rely
    // on to read it. The reference returned points into mKept, so a later call with another ratio
    // changes what the caller sees through it.
    const bool sameSettings = mKept && mKept->settingsAt == mSettingsCount && mKept->ratio == ratio;
    if (sameSettings && mKept->placementsAt == placements) [[likely]] return *mKept;
    return Refreshed(ratio, sameSettings, placements);
}

const Camera::Matrices& Camera::Refreshed(float ratio, bool sameSettings, uint64_t placements) const {
    // Something in the scene moved: the placement is read again, and only another one remakes them.
    const Vector3 position = mWorldToCamera ? Vector3() : transform().position();
    const Quaternion rotation = mWorldToCamera ? Quaternion() : transform().rotation();
    // The stamp counts moves in the whole scene, so often some other object moved and the matrices
    // still fit. With a hand-set view matrix the placement reads as the same defaults each time,
    // so no movement remakes them.
    if (!sameSettings || mKept->position != position || mKept->rotation != rotation) {
        mKept = Derive(ratio, position, rotation);
    }
    // Set after Derive, which leaves it at 0, and also when nothing was remade, so the next call
    // can take the short way in Kept.
    mKept->placementsAt = placements;
    return *mKept;
}

Camera::Matrices Camera::Derive(float ratio, const Vector3& position, const Quaternion& rotation) const {
    // The object's own scale is left out by passing one, so scaling it does not distort the view.
    // Negating Z turns a point 5 units ahead into camera-space z = -5, the direction the
    // projection expects.
    const Matrix4x4 worldToCamera = mWorldToCamera ? *mWorldToCamera
                                                   : Matrix4x4(glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1))) *
                                                         Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
    const Matrix4x4 cameraToWorld = worldToCamera.inverse();
    Matrix4x4 projection;
    if (mProjection) {
        projection = *mProjection;
    } else if (mOrthographic) {
        const float halfHeight = mOrthographicSize;
        const float halfWidth = halfHeight * ratio;
        projection = Matrix4x4(glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, mNear, mFar));
    } else {
        // The field of view is the vertical angle: a wider ratio shows more at the sides and the
        // same height.
        projection = Matrix4x4(glm::perspective(glm::radians(mFieldOfView), ratio, mNear, mFar));
    }
    const glm::mat4 inverseProjection = glm::inverse(projection.m);
    const glm::mat4 clipToWorld = cameraToWorld.m * inverseProjection;
    const glm::vec4 clipToViewW = glm::row(inverseProjection, 3);
    // The values follow the order of the members in Matrices, so a member added or moved there
    // must be matched here. The 0 is placementsAt, which Refreshed fills in.
    return Matrices{mSettingsCount,
                    ratio,
                    position,
                    rotation,
                    0,
                    worldToCamera,
                    cameraToWorld,
                    projection,
                    projection.m * worldToCamera.m,
                    glm::row(worldToCamera.m, 2),
                    clipToWorld,
                    glm::row(inverseProjection, 2),
                    clipToViewW,
                    glm::row(clipToWorld, 3, clipToViewW)};
}

// The ratio plays no part in this matrix, but passing the current one lets the call share the set
// the conversions keep instead of forcing a remake.
Matrix4x4 Camera::worldToCameraMatrix() const { return Kept(WidthToHeight(pixelRect())).worldToCamera; }

Matrix4x4 Camera::projectionMatrix() const { return Kept(WidthToHeight(pixelRect())).projection; }

Vector3 Camera::WorldToViewport(const Vector3& world, float ratio) const {
    const Matrices& kept = Kept(ratio);
    const glm::vec4 point(world.glm(), 1.0f);
    const glm::vec4 clip = kept.worldToClip * point;
    // A w of 0, as for a point in a perspective camera's own plane, has no finite projection; the
    // undivided values are used to avoid dividing by zero.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) * (1.0f / clip.w) : glm::vec2(clip);
    // x and y go from -1..1 to 0..1, so the centre 0 becomes 0.5. z becomes the distance ahead of
    // the camera, negative for a point behind it.
    return {(ndc.x + 1) / 2, (ndc.y + 1) / 2, -glm::dot(kept.worldToViewZ, point)};
}

Camera::ClipLine Camera::LineThrough(const Vector3& viewport, float ratio) const {
    const Matrices& kept = Kept(ratio);
    ClipLine line{};
    const auto end = [&](float ndcZ, glm::vec3& world, float& z) {
        const glm::vec4 clip(viewport.x * 2 - 1, viewport.y * 2 - 1, ndcZ, 1.0f);
        // One divisor serves both the world point and its camera-space z. The viewport point's own
        // z is not read here; ViewportToWorld applies it afterwards through AtDepth.
        const float perW = 1.0f / glm::dot(kept.clipToViewW, clip);
        world = glm::vec3(kept.clipToWorld * clip) * perW;
        z = glm::dot(kept.clipToViewZ, clip) * perW;
    };
    end(-1.0f, line.nearPoint, line.nearZ);
    end(1.0f, line.farPoint, line.farZ);
    return line;
}

Vector3 Camera::ViewportToWorld(const Vector3& viewport, float ratio) const {
    return LineThrough(viewport, ratio).AtDepth(viewport.z);
}

std::pair<Vector4, Vector4> Camera::ViewportLine(const Vector3& viewport, float ratio) const {
    if (!mProjection) {
        // A derived projection puts clip depths -1 and 1 on the near and far planes themselves, and
        // its inverse gives both a positive w (1 over the plane's distance, or 1).
        // Both ends share the clip point's x and y and differ only in depth, so the product's part
        // for x and y is made once; each end adds its part for depth -1 or 1 at w = 1, summed in
        // the order the whole product sums them, which gives the same bits.
        const glm::mat4& toWorld = Kept(ratio).clipToHomogeneousWorld;
        const glm::vec4 across = toWorld[0] * (viewport.x * 2 - 1) + toWorld[1] * (viewport.y * 2 - 1);
        return {Vector4(across + (toWorld[3] - toWorld[2])), Vector4(across + (toWorld[2] + toWorld[3]))};
    }
    // A hand-set one's planes may lie elsewhere on the line: the camera's own are looked up.
    const ClipLine line = LineThrough(viewport, ratio);
    // These ends are already divided, so they carry w = 1 and callers can treat them like those of
    // the branch above.
    return {Vector4(glm::vec4(line.AtDepth(mNear).glm(), 1.0f)), Vector4(glm::vec4(line.AtDepth(mFar).glm(), 1.0f))};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return WorldToViewport(world, WidthToHeight(pixelRect()));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ViewportToWorld(viewport, WidthToHeight(pixelRect()));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const { return ViewportToScreen(viewport, pixelRect()); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const { return ScreenToViewport(screen, pixelRect()); }

// The conversions through screen points read the pixel rectangle once.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Rect pixels = pixelRect();
    return ViewportToScreen(WorldToViewport(world, WidthToHeight(pixels)), pixels);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    return ViewportToWorld(ScreenToViewport(screen, pixels), WidthToHeight(pixels));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return RayAlong(ScreenPointToLine(screen)); }

std::pair<Vector4, Vector4> Camera::ScreenPointToLine(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    return ViewportLine(ScreenToViewport(screen, pixels), WidthToHeight(pixels));
}

// Finds the pixel where the other camera shows the world point, then the line this camera sees
// through that pixel. The depth found on the way is unused, as ViewportLine reads only x and y.
std::pair<Vector4, Vector4> Camera::LineThroughScreenPointOf(const Camera& projection, const Vector3& world) const {
    const Rect from = projection.pixelRect();
    const Vector3 viewport = projection.WorldToViewport(world, projection.WidthToHeight(from));
    const Rect pixels = pixelRect();
    // On the same pixels the screen point's viewport point here is the one there: the way through
    // screen pixels and back is skipped.
    const bool samePixels = pixels == from && pixels.width != 0 && pixels.height != 0;
    // If the other camera fills the left 960 pixels and this one all 1920, viewport x 0.5 there is
    // pixel 480 and 0.25 here. Empty rectangles stay off the short cut because ScreenToViewport
    // gives 0 for them, not the point that came in.
    const Vector3 here = samePixels ? viewport : ScreenToViewport(ViewportToScreen(viewport, from), pixels);
    return ViewportLine(here, WidthToHeight(pixels));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return RayAlong(ViewportLine(viewport, WidthToHeight(pixelRect())));
}

const FieldTable<Camera>& Camera::Fields() {
    // Built on the first call and shared by all cameras. Properties name the setters rather than
    // the members, so that a projection value written through the table raises mSettingsCount too.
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

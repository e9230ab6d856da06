#pragma once
// A camera: projection settings and the conversions between world, viewport and screen points.
// World space is left-handed with Y up and the camera looks along its own +Z; camera space looks
// down -Z (worldToCameraMatrix is the inverse of the camera's placement with Z negated) and the
// projection is OpenGL's, clip depth -1 to 1. Screen points are pixels from the lower-left corner
// of the camera's pixel rectangle's target (the screen or the target texture); viewport points
// run 0 to 1; in both, z is the distance along the camera's forward. Either matrix may be set by
// hand; the conversions then use it until it is reset to the one derived from the settings.
// The derived matrices and their inverses are kept between calls and made again as soon as the
// placement or the width-to-height ratio (with what it follows) differs from the one they were
// made from, or a projection setting or a hand-set matrix was set or reset since.
// Its turn in the render phase (and Render, RenderWithShader) draws with its clear flags,
// background, culling mask, replacement shader and target (the target buffers while set, else the
// target texture, else the screen), and runs its command buffers at their points in the order
// they were added. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/BehaviourRoster.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1 };
enum class RenderingPath { UsePlayerSettings = -1, Forward = 1, DeferredShading = 3 };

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
    // The enabled cameras on active objects, in the order they were made.
    static std::vector<Camera*> allCameras();
    // The camera whose turn is running (the innermost one while a render nests in a callback);
    // nullptr outside every turn.
    static Camera* current();

    float fieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) {
        mFieldOfView = degrees;
        ++mSettingsCount;
    }
    bool orthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) {
        mOrthographic = orthographic;
        ++mSettingsCount;
    }
    // Half the view's height in world units.
    float orthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) {
        mOrthographicSize = size;
        ++mSettingsCount;
    }
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float distance) {
        mNear = distance;
        ++mSettingsCount;
    }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float distance) {
        mFar = distance;
        ++mSettingsCount;
    }
    // Cameras render by increasing depth.
    float depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    int targetDisplay() const { return mTargetDisplay; }
    void SetTargetDisplay(int display) { mTargetDisplay = display; }
    // A layer bit mask; every layer by default.
    int cullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    const std::shared_ptr<Texture>& targetTexture() const { return mTargetTexture; }
    // Drops the target buffers.
    void SetTargetTexture(std::shared_ptr<Texture> texture);
    // Draws the colour into one target's buffer and the depth into another's, until a target
    // texture is set.
    void SetTargetBuffers(RenderBuffer colour, RenderBuffer depth);
    const RenderBuffer& targetColorBuffer() const { return mColourBuffer; }
    const RenderBuffer& targetDepthBuffer() const { return mDepthBuffer; }
    // What the camera draws into now: the colour buffer's target while buffers are set, else the
    // target texture when it is a render texture; nullptr for the screen.
    std::shared_ptr<RenderTexture> activeTarget() const;

    CameraClearFlags clearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    const Color& backgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const Color& color) { mBackgroundColor = color; }
    bool allowHDR() const { return mAllowHDR; }
    void SetAllowHDR(bool allow) { mAllowHDR = allow; }
    DepthTextureMode depthTextureMode() const { return mDepthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { mDepthTextureMode = mode; }
    RenderingPath renderingPath() const { return mRenderingPath; }
    void SetRenderingPath(RenderingPath path) { mRenderingPath = path; }

    // Every render of this camera draws with `shader` in place of the objects' own, on the objects
    // whose shaders carry the tag (every object for an empty tag), until reset.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& replacementShader() const { return mReplacementShader; }
    const std::string& replacementTag() const { return mReplacementTag; }

    // Buffers run at their point of every turn of this camera, in the order added; a buffer may
    // be added more than once. Removing takes every entry of that buffer at that point.
    void AddCommandBuffer(CameraEvent point, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent point, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveAllCommandBuffers() { mCommandBuffers.clear(); }
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent point) const;

    // The camera's turn now, as the render phase gives it, enabled or not; RenderWithShader draws
    // that one turn with the replacement shader and tag given. A camera asked to render inside its
    // own turn refuses, with an error logged.
    void Render();
    void RenderWithShader(std::shared_ptr<Shader> shader, const std::string& tag);
    // The viewport rectangle within the target, 0 to 1.
    const Rect& rect() const { return mRect; }
    void SetRect(const Rect& rect) { mRect = rect; }

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    // Width over height: the one set by hand, else the pixel rectangle's, until reset.
    float aspect() const;
    void SetAspect(float aspect) { mAspect = aspect; }
    void ResetAspect() { mAspect.reset(); }

    // The matrices in use: the ones set by hand, else the ones the settings derive.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) {
        mWorldToCamera = matrix;
        ++mSettingsCount;
    }
    void SetProjectionMatrix(const Matrix4x4& matrix) {
        mProjection = matrix;
        ++mSettingsCount;
    }
    void ResetWorldToCameraMatrix() {
        mWorldToCamera = std::nullopt;
        ++mSettingsCount;
    }
    void ResetProjectionMatrix() {
        mProjection = std::nullopt;
        ++mSettingsCount;
    }

    // Takes every setting of `other` (projection, clip planes, depth, display, culling mask, target
    // texture, viewport rectangle, any hand-set matrices, clear flags, background, HDR, depth
    // texture mode, rendering path and replacement shader); the placement, the target buffers and
    // the command buffers stay this camera's.
    void CopyFrom(const Camera& other);

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    // The line ScreenPointToRay runs along, as two homogeneous world points with w > 0 (divide
    // by w): the ray's origin on the near plane, then the far plane's point. For callers that
    // meet the line with a plane and need no unit direction.
    std::pair<Vector4, Vector4> ScreenPointToLine(const Vector3& screen) const;
    // The same for the screen point `projection` puts the world point at: what seeing a scene
    // camera's point through an interface camera takes, in one call.
    std::pair<Vector4, Vector4> LineThroughScreenPointOf(const Camera& projection, const Vector3& world) const;

private:
    friend class RenderPhase;
    static void SetCurrent(Camera* camera);

    // Every value the matrices are made from, and the matrices and products the conversions use.
    struct Matrices {
        // The camera's count of setting changes and the width-to-height ratio they were made with.
        uint64_t settingsAt;
        float ratio;
        Vector3 position;
        Quaternion rotation;
        // The scene's count of placement changes when the placement was last read: while it
        // stands, nothing in the scene moved, and the placement need not be read again.
        uint64_t placementsAt = 0;

        Matrix4x4 worldToCamera;
        Matrix4x4 cameraToWorld;
        Matrix4x4 projection;
        glm::mat4 worldToClip;
        // The row of worldToCamera that gives a world point's camera-space z.
        glm::vec4 worldToViewZ;
        // Clip space to world space (cameraToWorld after the inverse projection), and the rows of
        // the inverse projection that give a clip point's camera-space z and w.
        glm::mat4 clipToWorld;
        glm::vec4 clipToViewZ;
        glm::vec4 clipToViewW;
        // clipToWorld with clipToViewW for its last row: a clip point's world point in homogeneous
        // form, in one product.
        glm::mat4 clipToHomogeneousWorld;
    };
    // The kept matrices for the width-to-height ratio `ratio`, made again first when an input
    // may differ from the one they were made from.
    const Matrices& Kept(float ratio) const;
    // Kept's way when an input may have changed, apart so the common way stays short.
    [[gnu::noinline]] const Matrices& Refreshed(float ratio, bool sameSettings, uint64_t placements) const;
    Matrices Derive(float ratio, const Vector3& position, const Quaternion& rotation) const;
    // The width-to-height ratio of a camera whose pixel rectangle is `pixels`: the one set by
    // hand, else the rectangle's.
    float WidthToHeight(const Rect& pixels) const;
    Vector3 WorldToViewport(const Vector3& world, float ratio) const;
    // The line through a viewport point from the near to the far clip plane.
    struct ClipLine;
    ClipLine LineThrough(const Vector3& viewport, float ratio) const;
    Vector3 ViewportToWorld(const Vector3& viewport, float ratio) const;
    std::pair<Vector4, Vector4> ViewportLine(const Vector3& viewport, float ratio) const;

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
    std::optional<float> mAspect;
    std::optional<Matrix4x4> mWorldToCamera;
    std::optional<Matrix4x4> mProjection;
    RenderBuffer mColourBuffer;
    RenderBuffer mDepthBuffer;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackgroundColor{0, 0, 0, 0};
    bool mAllowHDR = true;
    DepthTextureMode mDepthTextureMode = DepthTextureMode::None;
    RenderingPath mRenderingPath = RenderingPath::UsePlayerSettings;
    std::shared_ptr<Shader> mReplacementShader;
    std::string mReplacementTag;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> mCommandBuffers;
    // Set while its turn runs, so a nested render of itself is refused.
    bool mRendering = false;
    // Counts the calls that set a value the matrices are made from (apart from the placement and
    // the ratio, which the kept matrices compare themselves), so the kept matrices compare one
    // count instead of every setting and both hand-set matrices.
    uint64_t mSettingsCount = 0;
    mutable std::optional<Matrices> mKept;
};

}  // namespace engine

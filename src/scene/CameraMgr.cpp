/*
 * Keeps the cameras in use, swaps the current scene camera against a default one, and turns world
 * points into local points of UI rectangles. Registration stores a camera and its transform as a
 * pair, and later calls read these weak references afresh, so a camera destroyed in between is
 * noticed at the next use. The UI conversions for the scene share one path: UICameras picks the
 * projecting and the UI camera, WorldToUI projects and Place writes the result. SetResolution
 * leads through SetRenderCamera, and the camera made there then takes precedence in
 * GetToScreenSceneCamera, which changes what those conversions project through.
 */
#include "scene/CameraMgr.h"

#include <cassert>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/log/Debuger.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "render/FixedDirection.h"
#include "render/GraphicBlit.h"

namespace Qolibs {
namespace {
using engine::Camera;
using engine::Vector2;
using engine::Vector3;

// Lengths up to this count as zero, which keeps DirectionBetween from dividing by a vanishing
// length.
constexpr float kEpsilon = 0.00001f;
// Where a target that must not be seen is put.
const Vector2 kOutOfSight{1000, 1000};

// Null is accepted, so callers can pass a weak reference's current value without testing it first.
void SetActive(Camera* camera, bool active) {
    if (camera != nullptr) camera->gameObject()->SetActive(active);
}

// The message string is built only on this path; a lookup that succeeds costs no more than a null
// test.
[[gnu::noinline, gnu::cold]] void WarnMissing(const char* member, const char* what) {
    Debuger::Warning(std::string("CameraMgr.") + member + ": the " + what + " is not registered");
}

// The camera, or nullptr after a warning that names the member and the missing camera.
template <class T>
T* Need(T* object, const char* member, const char* what) {
    // The warning does not stop the caller: null is still returned and must be tested.
    if (object == nullptr) [[unlikely]] WarnMissing(member, what);
    return object;
}

// Passing null through gives a null transform, so registering no camera clears both halves of a
// pair.
engine::Transform* TransformOf(Camera* camera) { return camera != nullptr ? &camera->transform() : nullptr; }

// The unit direction from `from` to `to`; zero when they are closer than the epsilon.
Vector3 DirectionBetween(const Vector3& from, const Vector3& to) {
    const Vector3 delta = to - from;
    const float length = delta.magnitude();
    return length > kEpsilon ? delta / length : Vector3();
}

// The member order matters: AxesOf fills them by position and the lens helpers unpack them as f,
// r, u. All three have the same type, so a reordering would compile and swap axes silently.
struct Axes {
    Vector3 forward;
    Vector3 right;
    Vector3 up;
};
Axes AxesOf(const engine::Transform& eye) { return {eye.forward(), eye.right(), eye.up()}; }

// The mask keeps the bit index in 0..31 even for negative input: -1 & 31 is 31.
int LayerBit(int idx) { return engine::LayerMask::Bit(idx & 31); }

// The screen point's local point in `uiParent` as seen through `eventCamera`; zero when the ray
// misses the parent's plane.
Vector2 ScreenToUI(const Vector3& screen, engine::RectTransform& uiParent, Camera* eventCamera) {
    // Only x and y of the screen point are used; its depth is dropped.
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(uiParent, screen.xy(), eventCamera)
        .value_or(Vector2());
}

// The world point projected by `projection` to the screen, then that screen point's local point
// in `uiParent` as seen through `eventCamera`; zero when the ray misses the parent's plane.
Vector2 WorldToUI(const Camera& projection, const Vector3& world, engine::RectTransform& uiParent,
                  const Camera& eventCamera) {
    // Both cameras take part in one step: the line belongs to the event camera and runs through
    // the pixel at which the projection camera sees the point.
    return engine::RectTransformUtility::LineToLocalPointInRectangle(
               uiParent, eventCamera.LineThroughScreenPointOf(projection, world))
        .value_or(Vector2());
}

// Without a target nothing is placed, which lets a conversion be called for its return value
// alone.
void Place(engine::RectTransform* uiTarget, const Vector2& local) {
    if (uiTarget != nullptr) uiTarget->SetAnchoredPosition(local);
}
}  // namespace

// The instance is built by the first call. The assert disappears when NDEBUG is defined, and
// nothing here locks, so callers must keep to the main thread in such builds too.
CameraMgr* CameraMgr::Ins() {
    assert(engine::MainThread::IsMainThread());
    static CameraMgr registry;
    return &registry;
}

void CameraMgr::SetCameraRoot(engine::Transform* trans) { m_cameraRootTrans = trans; }

// With no live root the new parent is null, the same argument DontDeseyGraphicBlitCamera uses to
// detach an object.
void CameraMgr::SetCameraBack(engine::Transform* cameraTrans) {
    if (cameraTrans != nullptr) cameraTrans->SetParent(m_cameraRootTrans.get(), true);
}

// Registration only records the camera; it neither activates it nor touches the one registered
// before.
void CameraMgr::SetUICamera(Camera* uic) {
    m_uiCamera = uic;
    m_uiCameraTrans = TransformOf(uic);
}

void CameraMgr::SetUICamera2(Camera* uic) {
    m_uiCamera2 = uic;
    m_uiCameraTrans2 = TransformOf(uic);
}

void CameraMgr::SetUICameraProjetion(bool state, int num) {
    // Any num other than 2 means the first camera, and only the chosen one is looked up, so only
    // that one can be warned about.
    Camera* camera = num == 2 ? Need(m_uiCamera2.get(), "SetUICameraProjetion", "second UI camera")
                              : Need(m_uiCamera.get(), "SetUICameraProjetion", "UI camera");
    if (camera == nullptr) return;
    camera->SetOrthographic(state);
    camera->SetOrthographicSize(state ? 3.75f : 60.0f);
    camera->SetFieldOfView(60);
}

// Changes the current camera and its transform together so that they cannot name different
// objects. Activation is left to the callers, which differ in what they switch on or off.
void CameraMgr::MakeCurrent(Camera* camera) {
    m_sceneCamera = camera;
    m_sceneCameraTrans = TransformOf(camera);
}

// The former default is not touched. If A is both default and current and B becomes the default, A
// stays current and B's object is switched off until SetSceneCamera falls back to it.
void CameraMgr::SetDefSceneCamera(Camera* sc) {
    m_defSceneCamera = sc;
    m_defSceneCameraTrans = TransformOf(sc);
    Camera* current = m_sceneCamera.get();
    // A current camera that was destroyed also reads as null here, so the new default takes its
    // place.
    if (current == nullptr) {
        MakeCurrent(sc);
        SetActive(sc, true);
    } else if (current != sc) {
        SetActive(sc, false);
    }
}

// Only the default is switched off in exchange. Going from one non-default camera to another
// leaves the first one's object as it was.
void CameraMgr::SetSceneCamera(Camera* sc) {
    Camera* fallback = m_defSceneCamera.get();
    // A raw pointer to a destroyed camera is still non-null, hence the second test. With no
    // default either, the current pair is simply cleared.
    if (sc == nullptr || sc->IsDestroyed()) {
        MakeCurrent(fallback);
        SetActive(fallback, true);
        return;
    }
    MakeCurrent(sc);
    // The new camera goes on before the default goes off, so the swap has no moment with both
    // inactive.
    SetActive(sc, true);
    // The default is switched off only when it gives way to another camera, so setting the
    // default as current keeps it showing.
    if (fallback != sc) SetActive(fallback, false);
}

void CameraMgr::RemoveSceneCamera() {
    Camera* current = m_sceneCamera.get();
    if (current == nullptr) return;
    // The default is never destroyed here. For another camera the switch follows the destruction
    // at once, so the registry does not go on pointing at the dying object.
    if (current != m_defSceneCamera.get()) {
        engine::Object::Destroy(current->gameObject());
        SetSceneCamera(nullptr);
    }
    // The transform is read after the switch: when a camera was destroyed, this is the default's,
    // and without a default it is null and nothing moves.
    SetCameraBack(m_sceneCameraTrans.get());
}

void CameraMgr::SetSceneCameraFieldOfView(float field) {
    if (Camera* camera = Need(m_sceneCamera.get(), "SetSceneCameraFieldOfView", "scene camera")) {
        camera->SetFieldOfView(field);
    }
}

// Only the object's active state changes; the camera stays registered as current. Without one the
// call is silent.
void CameraMgr::SetSceneCameraVisible(bool beVisible) { SetActive(m_sceneCamera.get(), beVisible); }

void CameraMgr::SetStandOutCamera(Camera* sc) {
    m_standOutCamera = sc;
    m_standOutCameraTrans = TransformOf(sc);
}

// Copies the pose once; the stand-out camera does not follow later moves. Both lookups run before
// the test, so two missing cameras give two warnings.
void CameraMgr::StandOut2SceneTrans() {
    engine::Transform* scene = Need(m_sceneCameraTrans.get(), "StandOut2SceneTrans", "scene camera");
    engine::Transform* standOut = Need(m_standOutCameraTrans.get(), "StandOut2SceneTrans", "stand-out camera");
    if (scene == nullptr || standOut == nullptr) return;
    standOut->SetPosition(scene->position());
    standOut->SetRotation(scene->rotation());
}

void CameraMgr::SetTextureCamera(Camera* sc) {
    m_textureCamera = sc;
    m_textureCameraTrans = TransformOf(sc);
}

// The component is looked for on the camera's own object, and its absence is silently accepted.
void CameraMgr::SetCameraFixed(int state) {
    Camera* camera = m_sceneCamera.get();
    if (camera == nullptr) return;
    if (auto* light = camera->gameObject()->GetComponent<FixedDirection>()) light->TurnState = state;
}

void CameraMgr::SetRenderCamera(Camera* camera) {
    // A member that tests its reference: without any camera it does nothing, silently.
    if (camera == nullptr || camera->IsDestroyed()) camera = m_sceneCamera.get();
    if (camera == nullptr) return;
    // Losing either half leads to a new object carrying both, so the code below can use the two
    // references without testing them.
    if (m_graphicBlitCamera.get() == nullptr || m_graphicBlit.get() == nullptr) {
        auto* object = engine::GameObject::Create(kResolutionCameraName);
        m_graphicBlitCamera = object->AddComponent<Camera>();
        m_graphicBlit = object->AddComponent<GraphicBlit>();
    }
    engine::Transform& placed = m_graphicBlitCamera->transform();
    // Parenting keeps the world pose, so the local position and angles must be zeroed afterwards;
    // in the other order the resolution camera would not coincide with the scene camera. An
    // existing one is moved and bound again by the same steps.
    placed.SetParent(&camera->transform(), true);
    placed.SetLocalPosition(Vector3());
    placed.SetLocalEulerAngles(Vector3());
    m_graphicBlit->setRenderCamera(camera);
}

// Takes effect only while a camera other than the default is current. Otherwise sceneRes keeps its
// value, and a resolution camera that exists is detached and kept across scene loads.
void CameraMgr::SetResolution(int width, int height) {
    Camera* current = m_sceneCamera.get();
    if (current != nullptr && current != m_defSceneCamera.get()) {
        sceneRes = Vector2(static_cast<float>(width), static_cast<float>(height));
        // Null selects the current scene camera, which was just found alive, so the blit exists by
        // the next statement.
        SetRenderCamera(nullptr);
        m_graphicBlit->setResolution(width, height, engine::RenderTextureFormat::Default);
    } else if (m_graphicBlitCamera.get() != nullptr) {
        DontDeseyGraphicBlitCamera();
    }
}

Vector2 CameraMgr::GetSceneRes() {
    // The squared length serves as the zero test: (0, 0) gives 0 and the screen size is stored,
    // while (1280, 720) gives 2156800 and is kept. Once stored, a later change of the screen size
    // is not picked up here.
    if (glm::dot(sceneRes.glm(), sceneRes.glm()) < 1e-10f) {
        sceneRes = Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    }
    return sceneRes;
}

// The blit and the resolution camera sit on one object, so a single Destroy removes both. Clearing
// the references right away makes GetToScreenSceneCamera fall back immediately. sceneRes is left
// as it was.
void CameraMgr::ResetRenderCamera() {
    GraphicBlit* blit = m_graphicBlit.get();
    if (blit == nullptr) return;
    blit->resetCamera();
    engine::Object::Destroy(blit->gameObject());
    m_graphicBlit = nullptr;
    m_graphicBlitCamera = nullptr;
}

// Detached first, so the object marked to survive a load no longer hangs below a scene camera; its
// world pose is kept.
void CameraMgr::DontDeseyGraphicBlitCamera() {
    Camera* camera = m_graphicBlitCamera.get();
    if (camera == nullptr) return;
    camera->transform().SetParent(nullptr, true);
    engine::Object::DontDestroyOnLoad(camera->gameObject());
}

// The order is the rule. After SetSceneCamera chose another camera the default is inactive, so the
// current one is returned, unless a resolution camera lives. The result may be null.
Camera* CameraMgr::GetToScreenSceneCamera() const {
    if (Camera* resolution = m_graphicBlitCamera.get()) return resolution;
    Camera* fallback = m_defSceneCamera.get();
    if (fallback != nullptr && fallback->gameObject()->activeSelf()) return fallback;
    return m_sceneCamera.get();
}

void CameraMgr::SetCameraTextureScreen() {
    Camera* camera = Need(m_textureCamera.get(), "SetCameraTextureScreen", "texture camera");
    if (camera == nullptr) return;
    // Each call makes a new target; the one made last time goes once it is replaced, so repeated
    // calls do not pile up targets. A texture the camera got elsewhere is not ours to destroy.
    if (mScreenTexture != nullptr && camera->targetTexture() == mScreenTexture) mScreenTexture->Destroy();
    // The size is read at the time of the call, so a later screen change needs another call.
    mScreenTexture = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 16,
                                                            engine::RenderTextureFormat::ARGB32);
    camera->SetTargetTexture(mScreenTexture);
}

// Resizes the target in place, so holders of the texture keep the same object. No target, or a
// texture that is not a RenderTexture, leaves everything unchanged.
void CameraMgr::SetTextureCameraTSize(int w, int h) {
    Camera* camera = Need(m_textureCamera.get(), "SetTextureCameraTSize", "texture camera");
    if (camera == nullptr) return;
    auto target = std::dynamic_pointer_cast<engine::RenderTexture>(camera->targetTexture());
    if (target == nullptr) return;
    target->SetWidth(w);
    target->SetHeight(h);
}

// The size matters only when a target is made: a camera already drawing into a 1024 × 1024 texture
// returns that one even when 256 × 256 is asked for.
std::shared_ptr<engine::Texture> CameraMgr::GetCameraRenderTextture(Camera* camera, int width, int height) {
    if (Need(camera, "GetCameraRenderTextture", "camera") == nullptr) return nullptr;
    if (camera->targetTexture() == nullptr) {
        camera->SetTargetTexture(
            std::make_shared<engine::RenderTexture>(width, height, 16, engine::RenderTextureFormat::ARGB32));
    }
    return camera->targetTexture();
}

// Other layers keep their bits: mask 5, layers 0 and 2, with idx 1 becomes 7.
void CameraMgr::AddCullingMask(Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(camera->cullingMask() | LayerBit(idx));
}

// The inverse of AddCullingMask: idx 2 taken from mask 7 leaves 3, and removing a layer that is
// not set changes nothing.
void CameraMgr::RemoveCullingMask(Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(camera->cullingMask() & ~LayerBit(idx));
}

void CameraMgr::SetCullingMask(Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(LayerBit(idx));
}

// The lower depth limit is the camera's own plane, not its near plane. With a far plane of 100,
// viewport point (0.5, 1, 20) is inside and (0.5, 1.01, 20) is not.
bool CameraMgr::IsInCameraView(const Vector3& wpos, Camera* camera) {
    if (camera == nullptr) return false;
    const Vector3 v = camera->WorldToViewportPoint(wpos);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= 0 && v.z <= camera->farClipPlane();
}

// A missing camera is warned about; a null transform just gives false.
bool CameraMgr::IsInSCCamera(engine::Transform* trans) {
    Camera* camera = Need(m_sceneCamera.get(), "IsInSCCamera", "scene camera");
    return camera != nullptr && trans != nullptr && IsInCameraView(trans->position(), camera);
}

bool CameraMgr::IsInSCCamera01(const Vector3& wpos) {
    Camera* camera = Need(m_sceneCamera.get(), "IsInSCCamera01", "scene camera");
    return camera != nullptr && IsInCameraView(wpos, camera);
}

bool CameraMgr::IsInView(const Vector3& worldPos) {
    Camera* camera = Need(m_sceneCamera.get(), "IsInView", "scene camera");
    if (camera == nullptr) return false;
    const Vector3 v = camera->WorldToViewportPoint(worldPos);
    // The direction is needed because the perspective divide mirrors points behind the camera,
    // which can give them positive x and y. A point at the camera's own position has a zero
    // direction and fails the strict test below.
    const Vector3 d = DirectionBetween(camera->transform().position(), worldPos);
    return v.x > 0 && v.y >= 0 && Vector3::Dot(d, camera->transform().forward()) > 0;
}

// Both lookups run before the result is formed, so each missing camera gets its warning. The
// outputs are written even when the result is false and may then be null.
bool CameraMgr::UICameras(const char* member, Camera*& projection, Camera*& ui) const {
    projection = Need(GetToScreenSceneCamera(), member, "scene camera");
    ui = Need(m_uiCamera.get(), member, "UI camera");
    return projection != nullptr && ui != nullptr;
}

namespace {
// The projection through one camera and the local point through another, placing a given target.
Vector2 ThroughCameras(const char* member, Camera* projection, Camera* eventCamera, const Vector3& wpos,
                       engine::RectTransform* uiParent, engine::RectTransform* uiTarget) {
    // The chain stops at the first missing item, so at most one warning appears. The target is
    // untouched on this path, whereas a ray that misses the parent's plane does place it, at (0,
    // 0).
    if (Need(projection, member, "projection camera") == nullptr || Need(eventCamera, member, "event camera") == nullptr ||
        uiParent == nullptr) {
        return {};
    }
    const Vector2 local = WorldToUI(*projection, wpos, *uiParent, *eventCamera);
    Place(uiTarget, local);
    return local;
}
}  // namespace

Vector2 CameraMgr::World2CameraUI(Camera* camera, const Vector3& wpos, engine::RectTransform* uiParent,
                                  engine::RectTransform* uiTarget) {
    // The same camera projects the point and casts the ray back onto the parent's plane.
    return ThroughCameras("World2CameraUI", camera, camera, wpos, uiParent, uiTarget);
}

Vector2 CameraMgr::World2CameraUI01(Camera* camera1, Camera* camera2, const Vector3& wpos,
                                    engine::RectTransform* uiParent, engine::RectTransform* uiTarget) {
    // camera1 projects the world point; camera2 is the one the parent is seen through. Swapping
    // them changes the result.
    return ThroughCameras("World2CameraUI01", camera1, camera2, wpos, uiParent, uiTarget);
}

Vector2 CameraMgr::World2UI(const Vector3& wpos, engine::RectTransform* uiParent) {
    Camera* projection = nullptr;
    Camera* ui = nullptr;
    // The cameras are tested before the parent, so missing ones are logged even when the parent is
    // null.
    if (!UICameras("World2UI", projection, ui) || uiParent == nullptr) return {};
    return WorldToUI(*projection, wpos, *uiParent, *ui);
}

void CameraMgr::World2UI(const Vector3& wpos, engine::RectTransform* uiParent, engine::RectTransform* uiTarget) {
    Camera* projection = nullptr;
    Camera* ui = nullptr;
    if (!UICameras("World2UI", projection, ui) || uiParent == nullptr) return;
    Place(uiTarget, WorldToUI(*projection, wpos, *uiParent, *ui));
}

// Points beyond the near plane are projected as they are, and distOffset has no effect on them.
Vector2 CameraMgr::World2RelativeUI(const Vector3& wpos, engine::RectTransform* uiParent, float distOffset) {
    Camera* projection = nullptr;
    Camera* ui = nullptr;
    if (!UICameras("World2RelativeUI", projection, ui) || uiParent == nullptr) return {};
    Vector3 point = wpos;
    const float z = projection->WorldToViewportPoint(point).z;
    if (z <= projection->nearClipPlane()) {
        const engine::Transform& eye = projection->transform();
        // Moving by |z| + 1 leaves a depth of at least 1. With the camera at the origin looking
        // along +z, (2, 0, -5) becomes (2, 0, 1), at distance 2.236; a distOffset of 1 then pulls
        // it 1.236 towards the camera, to about (0.894, 0, 0.447).
        point = point + eye.forward() * (std::abs(z) + 1);
        const float distance = Vector3::Distance(eye.position(), point);
        if (distance > distOffset) point = point + DirectionBetween(point, eye.position()) * (distance - distOffset);
    }
    return WorldToUI(*projection, point, *uiParent, *ui);
}

void CameraMgr::World2UIOffset(engine::Transform* wTrans, engine::RectTransform* uiParent,
                               engine::RectTransform* uiTarget, float offsetX, float offsetY) {
    Camera* projection = nullptr;
    Camera* ui = nullptr;
    if (!UICameras("World2UIOffset", projection, ui) || wTrans == nullptr || uiParent == nullptr) return;
    const Vector3 offset(offsetX, offsetY, 0);
    // With offsetX 10, screen point (100, 50) is converted as (110, 50), and the local point found
    // is then shifted by another 10. When the ray misses, the target lands on the offset itself.
    // No view test is made here.
    const Vector2 local = ScreenToUI(projection->WorldToScreenPoint(wTrans->position()) + offset, *uiParent, ui);
    Place(uiTarget, local + offset.xy());
}

void CameraMgr::World2UIOffsetX(engine::Transform* wTrans, engine::RectTransform* uiParent,
                                engine::RectTransform* uiTarget, float offsetX) {
    // Warnings about missing cameras therefore name World2UIOffset.
    World2UIOffset(wTrans, uiParent, uiTarget, offsetX, 0);
}

void CameraMgr::World2UIOffsetY(engine::Transform* wTrans, engine::RectTransform* uiParent,
                                engine::RectTransform* uiTarget, float offsetY) {
    Camera* projection = nullptr;
    Camera* ui = nullptr;
    if (!UICameras("World2UIOffsetY", projection, ui) || wTrans == nullptr || uiParent == nullptr) return;
    // The offset is applied in world space before projection, so its size on screen shrinks with
    // distance under a perspective camera.
    const Vector3 point = wTrans->position() + Vector3(0, offsetY, 0);
    // The test uses the current scene camera, while the projection may go through the resolution
    // camera.
    if (!IsInView(point)) {
        Place(uiTarget, kOutOfSight);
        return;
    }
    Place(uiTarget, WorldToUI(*projection, point, *uiParent, *ui));
}

// The zero vector returned without a camera looks like a real result; a caller that must tell them
// apart checks GetUICamera first.
Vector3 CameraMgr::WorldToScreenByUICamera(const Vector3& pos) {
    Camera* camera = Need(m_uiCamera.get(), "WorldToScreenByUICamera", "UI camera");
    return camera != nullptr ? camera->WorldToScreenPoint(pos) : Vector3();
}

Vector3 CameraMgr::ScreenToWorldByUICamera(const Vector3& pos) {
    Camera* camera = Need(m_uiCamera.get(), "ScreenToWorldByUICamera", "UI camera");
    return camera != nullptr ? camera->ScreenToWorldPoint(pos) : Vector3();
}

Vector3 CameraMgr::ScreenToWorldByUICamera2(const Vector3& pos) {
    Camera* camera = Need(m_uiCamera2.get(), "ScreenToWorldByUICamera2", "second UI camera");
    return camera != nullptr ? camera->ScreenToWorldPoint(pos) : Vector3();
}

Vector3 CameraMgr::ScreenToWorldBySCCamera(const Vector3& pos) {
    Camera* camera = Need(m_sceneCamera.get(), "ScreenToWorldBySCCamera", "scene camera");
    return camera != nullptr ? camera->ScreenToWorldPoint(pos) : Vector3();
}

float CameraMgr::DistCamera(engine::Transform* trans) { return trans != nullptr ? DistCameraByPos(trans->position()) : 0; }

// Unlike the UI distances, this stays silent without a scene camera, and its 0 then reads like a
// point at the camera.
float CameraMgr::DistCameraByPos(const Vector3& pos) {
    engine::Transform* eye = m_sceneCameraTrans.get();
    return eye != nullptr ? Vector3::Distance(eye->position(), pos) : 0;
}

float CameraMgr::DistUICamera(engine::Transform* trans) {
    engine::Transform* eye = Need(m_uiCameraTrans.get(), "DistUICamera", "UI camera");
    return eye != nullptr && trans != nullptr ? Vector3::Distance(eye->position(), trans->position()) : 0;
}

float CameraMgr::DistUICameraByPos(const Vector3& pos) {
    engine::Transform* eye = Need(m_uiCameraTrans.get(), "DistUICameraByPos", "UI camera");
    // Depth is ignored: a camera at (0, 0, -10) and a point at (3, 4, 90) are 5 apart.
    return eye != nullptr ? glm::length((eye->position().xy() - pos.xy()).glm()) : 0;
}

// Looks the root up by name on each call, so nothing has to be registered. A plane distance of 100
// at x scale 0.01 gives 10000; the scale must not be 0 for a finite result.
float CameraMgr::GetWorldDis() {
    engine::GameObject* root = engine::GameObject::Find(kUIRootName);
    auto* canvas = root != nullptr ? root->GetComponent<engine::Canvas>() : nullptr;
    if (canvas == nullptr) {
        Debuger::Warning(std::string("CameraMgr.GetWorldDis: no canvas on ") + kUIRootName);
        return 0;
    }
    return canvas->planeDistance() / root->transform().localScale().x;
}

float CameraMgr::FOVWithLowerRight(Camera* camera, const Vector3& refPoint, float dist, const Vector3& lRVec3) {
    if (Need(camera, "FOVWithLowerRight", "camera") == nullptr) return 0;
    const auto [f, r, u] = AxesOf(camera->transform());
    // The corner is refPoint + f * dist + r * h * aspect - u * h, with h the half height of the
    // view at dist; its x part is solved for h. With f.x = 0, r.x = 1, u.x = 0, aspect 2, dist 10
    // and a corner 20 to the right, h is 10.
    const float h = std::abs((lRVec3.x - f.x * dist - refPoint.x) / (r.x * camera->aspect() - u.x));
    // The full angle is twice the half angle, turned from radians into degrees: h = 10 at dist 10
    // gives 90.
    return 2 * std::atan(h / dist) / 0.017453292f;
}

float CameraMgr::DistWithLowerRight(Camera* camera, const Vector3& refPoint, const Vector3& lRVec3) {
    if (Need(camera, "DistWithLowerRight", "camera") == nullptr) return 0;
    constexpr float t = 0.41421357f;  // tan 22.5°: half of a 45° field of view
    const auto [f, r, u] = AxesOf(camera->transform());
    // The same corner equation with h = dist * t, solved for dist. The camera's own field of view
    // is not read. With f.x = 0, r.x = 1, u.x = 0 and aspect 2, a corner 8.284 to the right gives
    // 10; a corner on the other side gives a negative distance.
    return (lRVec3.x - refPoint.x) / (f.x - u.x * t + camera->aspect() * r.x * t);
}

// Assigns over the same object, so pointers from Ins stay valid. Camera objects are forgotten, not
// destroyed, and sceneRes returns to (0, 0), so GetSceneRes reads the screen again.
void CameraMgr::Clear() { *this = CameraMgr(); }

}  // namespace Qolibs

#pragma once
// The registry of the cameras the game uses now (camera root, two UI cameras, the default and the
// current scene camera, the stand-out and the texture camera), each stored with the transform it
// had when it was registered, and the place where world points become screen points and points
// inside UI rectangles. It also owns the resolution camera "[RESOLUTION_CAMERA]": when the scene
// renders at another resolution, the current scene camera draws into an off-screen target and
// that camera, placed exactly at it, copies the target to the screen; while it lives every
// world-to-screen projection goes through it.
//
// Cameras are held weakly: a destroyed one reads as none. A conversion, distance or lens helper
// whose camera is missing returns the zero vector, false or 0, places nothing and logs a warning
// naming the camera. The registry is made on first use and lives for the process (a game reset
// keeps it). Main thread only.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace Qolibs {

class GraphicBlit;

class CameraMgr {
public:
    static constexpr const char* kResolutionCameraName = "[RESOLUTION_CAMERA]";
    static constexpr const char* kUIRootName = "[UI_ROOT]";

    static CameraMgr* Ins();

    engine::Weak<engine::Transform> m_cameraRootTrans;
    engine::Weak<engine::Camera> m_uiCamera;
    engine::Weak<engine::Transform> m_uiCameraTrans;
    engine::Weak<engine::Camera> m_uiCamera2;
    engine::Weak<engine::Transform> m_uiCameraTrans2;
    engine::Weak<engine::Camera> m_defSceneCamera;
    engine::Weak<engine::Transform> m_defSceneCameraTrans;
    engine::Weak<engine::Camera> m_sceneCamera;
    engine::Weak<engine::Transform> m_sceneCameraTrans;
    engine::Weak<engine::Camera> m_standOutCamera;
    engine::Weak<engine::Transform> m_standOutCameraTrans;
    engine::Weak<engine::Camera> m_textureCamera;
    engine::Weak<engine::Transform> m_textureCameraTrans;
    engine::Weak<GraphicBlit> m_graphicBlit;
    engine::Weak<engine::Camera> m_graphicBlitCamera;
    // The scene resolution last requested; (0, 0) while none was.
    engine::Vector2 sceneRes{0, 0};

    // Registry.
    void SetCameraRoot(engine::Transform* trans);
    // Puts the transform back under the camera root, keeping its world position.
    void SetCameraBack(engine::Transform* cameraTrans);
    void SetUICamera(engine::Camera* uic);
    engine::Camera* GetUICamera() const { return m_uiCamera.get(); }
    void SetUICamera2(engine::Camera* uic);
    engine::Camera* GetUICamera2() const { return m_uiCamera2.get(); }
    // The second UI camera for num 2, else the first: orthographic of size 3.75 when `state`,
    // else perspective with the orthographic size 60; field of view 60 either way.
    void SetUICameraProjetion(bool state, int num = 1);
    // The default becomes current when no live camera is current, its object then activated;
    // when another camera is current, the default's object is deactivated.
    void SetDefSceneCamera(engine::Camera* sc);
    engine::Camera* GetDefSceneCamera() const { return m_defSceneCamera.get(); }
    engine::Transform* GetDefSceneCameraTrans() const { return m_defSceneCameraTrans.get(); }
    // A live camera becomes current and is activated, and the default's object, when it is another
    // camera, deactivated; none or a destroyed one brings the default back as current.
    void SetSceneCamera(engine::Camera* sc);
    // Destroys a current camera that is not the default (the default then current), and puts the
    // current camera back under the camera root; nothing without a live current camera.
    void RemoveSceneCamera();
    engine::Camera* GetSceneCamera() const { return m_sceneCamera.get(); }
    engine::Transform* GetSceneCameraTrans() const { return m_sceneCameraTrans.get(); }
    void SetSceneCameraFieldOfView(float field);
    void SetSceneCameraVisible(bool beVisible);
    void SetStandOutCamera(engine::Camera* sc);
    engine::Camera* GetStandOutCamera() const { return m_standOutCamera.get(); }
    // The stand-out camera takes the scene camera's world position, then its world rotation.
    void StandOut2SceneTrans();
    void SetTextureCamera(engine::Camera* sc);
    engine::Camera* GetTextureCamera() const { return m_textureCamera.get(); }
    // Writes the light's turn state when the live scene camera carries a FixedDirection.
    void SetCameraFixed(int state);

    // Resolution camera and render textures.
    // Creates the resolution camera when there is none, puts it exactly at `camera` (the current
    // scene camera for none) and binds `camera` as its render camera.
    void SetRenderCamera(engine::Camera* camera = nullptr);
    void SetResolution(int width, int height);
    // The screen size once read while none was requested.
    engine::Vector2 GetSceneRes();
    void ResetRenderCamera();
    void DontDeseyGraphicBlitCamera();
    bool IsGraphicBlitCamera() const { return m_graphicBlitCamera.get() != nullptr; }
    // The resolution camera while it lives, else the default scene camera while its own object is
    // active, else the current scene camera.
    engine::Camera* GetToScreenSceneCamera() const;
    // A new screen-sized target for the texture camera; the one the previous call made is
    // destroyed when the camera still draws into it.
    void SetCameraTextureScreen();
    void SetTextureCameraTSize(int w, int h);
    void ResetTextureCameraTSize() {}
    // The camera's target texture, made at w × h when it has none.
    std::shared_ptr<engine::Texture> GetCameraRenderTextture(engine::Camera* camera, int width, int height);

    // Layer bits of a camera's culling mask; the layer index is taken modulo 32 (its low five
    // bits), so 33 addresses layer 1. None does nothing.
    static void AddCullingMask(engine::Camera* camera, int idx);
    static void RemoveCullingMask(engine::Camera* camera, int idx);
    // Only that layer.
    static void SetCullingMask(engine::Camera* camera, int idx);

    // View tests.
    // Inside the view's 0..1 square, edges included, between the camera and its far plane.
    static bool IsInCameraView(const engine::Vector3& wpos, engine::Camera* camera = nullptr);
    bool IsInSCCamera(engine::Transform* trans);
    bool IsInSCCamera01(const engine::Vector3& wpos);
    // Right of the left edge, above the bottom edge and in front of the scene camera; the right
    // and top edges and the clip planes are not tested.
    bool IsInView(const engine::Vector3& worldPos);

    // Conversions to the local points of `uiParent`; a given `uiTarget` is placed there.
    engine::Vector2 World2CameraUI(engine::Camera* camera, const engine::Vector3& wpos, engine::RectTransform* uiParent,
                                   engine::RectTransform* uiTarget = nullptr);
    engine::Vector2 World2CameraUI01(engine::Camera* camera1, engine::Camera* camera2, const engine::Vector3& wpos,
                                     engine::RectTransform* uiParent, engine::RectTransform* uiTarget = nullptr);
    engine::Vector2 World2UI(const engine::Vector3& wpos, engine::RectTransform* uiParent);
    void World2UI(const engine::Vector3& wpos, engine::RectTransform* uiParent, engine::RectTransform* uiTarget);
    // Keeps points behind the camera on screen: such a point comes forward and, when farther than
    // distOffset, is pulled to that distance from the camera.
    engine::Vector2 World2RelativeUI(const engine::Vector3& wpos, engine::RectTransform* uiParent, float distOffset);
    // The offset counts twice: in screen pixels and again in the parent's local units.
    void World2UIOffset(engine::Transform* wTrans, engine::RectTransform* uiParent, engine::RectTransform* uiTarget,
                        float offsetX, float offsetY);
    void World2UIOffsetX(engine::Transform* wTrans, engine::RectTransform* uiParent, engine::RectTransform* uiTarget,
                         float offsetX);
    // The point raised by offsetY world units; out of sight at (1000, 1000) unless IsInView.
    void World2UIOffsetY(engine::Transform* wTrans, engine::RectTransform* uiParent, engine::RectTransform* uiTarget,
                         float offsetY);
    engine::Vector3 WorldToScreenByUICamera(const engine::Vector3& pos);
    engine::Vector3 ScreenToWorldByUICamera(const engine::Vector3& pos);
    engine::Vector3 ScreenToWorldByUICamera2(const engine::Vector3& pos);
    engine::Vector3 ScreenToWorldBySCCamera(const engine::Vector3& pos);

    // Distances.
    float DistCamera(engine::Transform* trans);
    float DistCameraByPos(const engine::Vector3& pos);
    float DistUICamera(engine::Transform* trans);
    // In the x-y plane only.
    float DistUICameraByPos(const engine::Vector3& pos);
    // The UI root canvas's plane distance over its local x scale.
    float GetWorldDis();

    // Lens helpers for framing a lower-right corner, solved on x components alone; a zero
    // denominator gives 180 degrees or an infinite distance.
    static float FOVWithLowerRight(engine::Camera* camera, const engine::Vector3& refPoint, float dist,
                                   const engine::Vector3& lRVec3);
    static float DistWithLowerRight(engine::Camera* camera, const engine::Vector3& refPoint,
                                    const engine::Vector3& lRVec3);

    // Forgets every camera (tests start from an empty registry).
    void Clear();

private:
    CameraMgr() = default;
    void MakeCurrent(engine::Camera* camera);
    // The projection and UI cameras a UI conversion needs, or false with a warning.
    bool UICameras(const char* member, engine::Camera*& projection, engine::Camera*& ui) const;

    std::shared_ptr<engine::RenderTexture> mScreenTexture;
};

}  // namespace Qolibs

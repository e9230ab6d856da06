#pragma once
// The registry of the cameras the game uses now: the UI camera, the default scene camera of the
// running scene and the current scene camera, each stored with the transform it had when it was
// registered. Cameras are held weakly: a destroyed one reads as none. The registry is made on
// first use and lives for the process (a game reset keeps it). Main thread only.
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Qolibs {

class CameraMgr {
public:
    static CameraMgr* Ins();

    engine::Weak<engine::Camera> m_uiCamera;
    engine::Weak<engine::Transform> m_uiCameraTrans;
    engine::Weak<engine::Camera> m_defSceneCamera;
    engine::Weak<engine::Transform> m_defSceneCameraTrans;
    engine::Weak<engine::Camera> m_sceneCamera;
    engine::Weak<engine::Transform> m_sceneCameraTrans;

    void SetUICamera(engine::Camera* uic);
    engine::Camera* GetUICamera() const { return m_uiCamera.get(); }

    // The default becomes current when no live camera is current, its object then activated;
    // when another camera is current, the default's object is deactivated.
    void SetDefSceneCamera(engine::Camera* sc);
    engine::Camera* GetDefSceneCamera() const { return m_defSceneCamera.get(); }

    // A live camera becomes current and is activated, and the default's object, when it is another
    // camera, deactivated; none or a destroyed one brings the default back as current.
    void SetSceneCamera(engine::Camera* sc);
    engine::Camera* GetSceneCamera() const { return m_sceneCamera.get(); }
    engine::Transform* GetSceneCameraTrans() const { return m_sceneCameraTrans.get(); }

    // Layer bits of a camera's culling mask; the layer index is taken modulo 32 (its low five
    // bits), so 33 addresses layer 1. None does nothing.
    static void AddCullingMask(engine::Camera* camera, int idx);
    static void RemoveCullingMask(engine::Camera* camera, int idx);
    // Only that layer.
    static void SetCullingMask(engine::Camera* camera, int idx);

    // Forgets every camera (tests start from an empty registry).
    void Clear();

private:
    CameraMgr() = default;
    void MakeCurrent(engine::Camera* camera);
};

}  // namespace Qolibs

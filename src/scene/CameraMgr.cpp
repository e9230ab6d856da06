#include "scene/CameraMgr.h"

#include <cassert>

#include "engine/render/Camera.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {
void SetActive(engine::Camera* camera, bool active) {
    if (camera != nullptr) camera->gameObject()->SetActive(active);
}
}  // namespace

CameraMgr* CameraMgr::Ins() {
    assert(engine::MainThread::IsMainThread());
    static CameraMgr registry;
    return &registry;
}

void CameraMgr::SetUICamera(engine::Camera* uic) {
    m_uiCamera = uic;
    m_uiCameraTrans = uic != nullptr ? &uic->transform() : nullptr;
}

void CameraMgr::MakeCurrent(engine::Camera* camera) {
    m_sceneCamera = camera;
    m_sceneCameraTrans = camera != nullptr ? &camera->transform() : nullptr;
}

void CameraMgr::SetDefSceneCamera(engine::Camera* sc) {
    m_defSceneCamera = sc;
    m_defSceneCameraTrans = sc != nullptr ? &sc->transform() : nullptr;
    engine::Camera* current = m_sceneCamera.get();
    if (current == nullptr) {
        MakeCurrent(sc);
        SetActive(sc, true);
    } else if (current != sc) {
        SetActive(sc, false);
    }
}

void CameraMgr::SetSceneCamera(engine::Camera* sc) {
    engine::Camera* fallback = m_defSceneCamera.get();
    if (sc == nullptr || sc->IsDestroyed()) {
        MakeCurrent(fallback);
        SetActive(fallback, true);
        return;
    }
    MakeCurrent(sc);
    SetActive(sc, true);
    // The default is switched off only when it gives way to another camera, so setting the
    // default as current keeps it showing.
    if (fallback != sc) SetActive(fallback, false);
}

namespace {
int LayerBit(int idx) { return static_cast<int>(1u << (static_cast<unsigned>(idx) & 31u)); }
}  // namespace

void CameraMgr::AddCullingMask(engine::Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(camera->cullingMask() | LayerBit(idx));
}

void CameraMgr::RemoveCullingMask(engine::Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(camera->cullingMask() & ~LayerBit(idx));
}

void CameraMgr::SetCullingMask(engine::Camera* camera, int idx) {
    if (camera != nullptr) camera->SetCullingMask(LayerBit(idx));
}

void CameraMgr::Clear() { *this = CameraMgr(); }

}  // namespace Qolibs

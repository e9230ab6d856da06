#include "effects/RenderManager.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

RenderManager::RenderManager() : ScreenTexID(engine::Shader::PropertyToID(kTextureName)) {}

void RenderManager::OnEnable() {
    if (cam.get() == nullptr) cam = gameObject()->GetComponent<engine::Camera>();
    InitBuffer();
    SetBuffer(true);
}

void RenderManager::InitBuffer() { grabBuffer = std::make_shared<engine::CommandBuffer>(); }

void RenderManager::SetBuffer(bool use) {
    using engine::RenderTargetIdentifier;
    engine::Camera* camera = cam.get();
    if (camera == nullptr || grabBuffer == nullptr) return;
    if (!use) {
        camera->RemoveCommandBuffer(engine::CameraEvent::BeforeTransparent, grabBuffer);
        return;
    }
    camera->AddCommandBuffer(engine::CameraEvent::BeforeTransparent, grabBuffer);
    grabBuffer->GetTemporaryRT(ScreenTexID, -4, -4, 0, engine::FilterMode::Bilinear);
    grabBuffer->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Temporary(ScreenTexID));
    grabBuffer->SetGlobalTexture(ScreenTexID, RenderTargetIdentifier::Temporary(ScreenTexID));
}

const engine::FieldTable<RenderManager>& RenderManager::Fields() {
    static const auto table = engine::FieldTable<RenderManager>()
                                  .Value("linerColor", &RenderManager::linerColor)
                                  .Reference("cam", &RenderManager::cam);
    return table;
}

}  // namespace Qolibs

/*
 * Sets up the role camera and keeps its three render targets and the depth copy in step. Enabling
 * and starting both lead through StartSequence to Init, which replaces targets and command buffer
 * together. Each frame OnPreRender binds the targets, the camera draws, the command buffer copies
 * the depth, and OnPostRender shows the colour. The two depth targets are static, so other code
 * reads them without holding the component.
 */
#include "render/GetDepthTex.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

using engine::RenderTexture;
using engine::RenderTextureFormat;

std::shared_ptr<RenderTexture> GetDepthTex::sDepthBufferTex;
std::shared_ptr<RenderTexture> GetDepthTex::sDepthTex;

namespace {

std::shared_ptr<RenderTexture> TakeTarget(int depth, RenderTextureFormat format, const char* name) {
    auto target = RenderTexture::GetTemporary(engine::Screen::width(), engine::Screen::height(), depth, format);
    if (target != nullptr && name != nullptr) target->SetName(name);
    return target;
}

// Takes the pointer by reference and clears it, so a second call for the same slot does nothing
// and no target is released twice.
void GiveBack(std::shared_ptr<RenderTexture>& target) {
    if (target == nullptr) return;
    RenderTexture::ReleaseTemporary(target);
    target = nullptr;
}

}  // namespace

void GetDepthTex::StartSequence() {
    m_Camera = gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* camera = m_Camera.get()) {
        camera->SetBackgroundColor({0, 0, 0, 1});
        camera->SetClearFlags(engine::CameraClearFlags::Skybox);
        camera->SetDepth(-1);
        camera->SetAllowHDR(false);
        camera->SetCullingMask(engine::LayerMask::GetMask({kRoleLayer}));
        camera->SetDepthTextureMode(engine::DepthTextureMode::None);
    }
    Init();
}

void GetDepthTex::Init() {
    // Enabling before the start already made a set; making another over it would leave the first
    // lent out for good.
    ReleaseTargets();
    // Made without depth bits of its own: OnPreRender pairs its colour with the depth of
    // sDepthBufferTex.
    m_CameraRenderTex = TakeTarget(0, RenderTextureFormat::Default, nullptr);
    sDepthBufferTex = TakeTarget(24, RenderTextureFormat::Depth, "DepthBuffer");
    sDepthTex = TakeTarget(0, RenderTextureFormat::R16, "DepthTex");
    // The copy names the buffers of the textures just made, so a new set of targets needs a newly
    // recorded command buffer. If either depth target is missing, the buffer is attached empty.
    m_DepthBuffer = std::make_shared<engine::CommandBuffer>(kCommandBufferName);
    if (sDepthBufferTex != nullptr && sDepthTex != nullptr) {
        m_DepthBuffer->Blit(engine::RenderTargetIdentifier::Buffer(sDepthBufferTex->depthBuffer()),
                            engine::RenderTargetIdentifier::Buffer(sDepthTex->colorBuffer()));
    }
    if (engine::Camera* camera = m_Camera.get()) {
        // Without this a second Init would leave the earlier copy attached, still naming targets
        // already given back.
        camera->RemoveAllCommandBuffers();
        camera->AddCommandBuffer(engine::CameraEvent::AfterTransparent, m_DepthBuffer);
    }
}

void GetDepthTex::OnEnable() {
    // Disabling releases nothing, so a component enabled again normally finds its targets alive
    // and keeps them with the camera setup.
    if (engine::IsAlive(m_CameraRenderTex) && engine::IsAlive(sDepthBufferTex) && engine::IsAlive(sDepthTex)) return;
    ReleaseTargets();
    StartSequence();
}

void GetDepthTex::ReleaseTargets() {
    GiveBack(m_CameraRenderTex);
    GiveBack(sDepthBufferTex);
    GiveBack(sDepthTex);
}

void GetDepthTex::OnPreRender() {
    engine::Camera* camera = m_Camera.get();
    if (m_CameraRenderTex == nullptr || camera == nullptr) return;
    camera->SetTargetBuffers(m_CameraRenderTex->colorBuffer(),
                             sDepthBufferTex != nullptr ? sDepthBufferTex->depthBuffer() : engine::RenderBuffer{});
}

void GetDepthTex::OnPostRender() {
    if (m_CameraRenderTex != nullptr) engine::Graphics::Blit(m_CameraRenderTex, nullptr);
}

}  // namespace Qolibs

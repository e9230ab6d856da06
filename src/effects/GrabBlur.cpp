#include "effects/GrabBlur.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "scene/ScreenResolutionUtil.h"

namespace Qolibs {

void GrabBlur::Cleanup() {
    if (m_CommandBuffer == nullptr) return;
    if (engine::Camera* camera = m_Camera.get()) {
        camera->RemoveCommandBuffer(engine::CameraEvent::BeforeTransparent, m_CommandBuffer);
    }
    m_CommandBuffer = nullptr;
    if (m_Material != nullptr) m_Material->Destroy();
    m_Material = nullptr;
}

void GrabBlur::OnEnable() {
    Cleanup();
    Initialize();
}

bool GrabBlur::ResolutionChanged(const engine::Vector2& resolution) const {
    const engine::Vector2 delta = resolution - m_ScreenResolution;
    return delta.x * delta.x + delta.y * delta.y >= 1e-10f;
}

void GrabBlur::Update() {
    if (BlurRadius == m_LastBlurRadius && !ResolutionChanged(ScreenResolutionUtil::GetCurResolution()) &&
        !OwnInputsChanged()) {
        return;
    }
    Cleanup();
    Initialize();
}

void GrabBlur::onPreRender() {
    if (ResolutionChanged(ScreenResolutionUtil::GetCurResolution())) Cleanup();
    Initialize();
}

void GrabBlur::Initialize() {
    if (m_CommandBuffer != nullptr) return;
    if (m_Shader == nullptr) m_Shader = engine::Shader::Find(kShader);
    if (m_Shader == nullptr) {
        engine::Debug::LogError(std::string("Unable to find required shader \"").append(kShader).append("\""));
        return;
    }
    const engine::Vector2 resolution = ScreenResolutionUtil::GetCurResolution();
    // Nothing to grab before the render resolution is known.
    if (resolution.x == 0 && resolution.y == 0) return;
    if (m_Material == nullptr) {
        m_Material = std::make_shared<engine::Material>(m_Shader);
        m_Material->SetHideFlags(engine::HideFlags::HideAndDontSave);
    }
    m_Camera = gameObject()->GetComponent<engine::Camera>();
    engine::Camera* camera = m_Camera.get();
    if (camera == nullptr) return;
    m_CommandBuffer = std::make_shared<engine::CommandBuffer>(kBufferName);
    Record(*m_CommandBuffer, resolution);
    camera->AddCommandBuffer(engine::CameraEvent::BeforeTransparent, m_CommandBuffer);
    m_ScreenResolution = resolution;
    m_LastBlurRadius = BlurRadius;
    RememberOwnInputs();
}

void GrabBlur::Record(engine::CommandBuffer& buffer, const engine::Vector2& resolution) const {
    using engine::RenderTargetIdentifier;
    using engine::Shader;
    const int screenCopy = Shader::PropertyToID("_ScreenCopyTexture");
    const int offsets = Shader::PropertyToID("offsets");
    for (const Level& level : Levels()) {
        const int width = std::max(static_cast<int>(resolution.x * level.scale), 1);
        const int height = std::max(static_cast<int>(resolution.y * level.scale), 1);
        const int temp1 = Shader::PropertyToID(level.temp1);
        const int temp2 = Shader::PropertyToID(level.temp2);
        buffer.GetTemporaryRT(screenCopy, -1, -1, 0, engine::FilterMode::Bilinear, m_TextureFormat);
        buffer.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Temporary(screenCopy));
        buffer.GetTemporaryRT(temp1, width, height, 0, engine::FilterMode::Bilinear, m_TextureFormat);
        buffer.GetTemporaryRT(temp2, width, height, 0, engine::FilterMode::Bilinear, m_TextureFormat);
        buffer.Blit(RenderTargetIdentifier::Temporary(screenCopy), RenderTargetIdentifier::Temporary(temp1));
        buffer.ReleaseTemporaryRT(screenCopy);
        buffer.SetGlobalVector(offsets, {2 * BlurRadius / static_cast<float>(width), 0, 0, 0});
        buffer.Blit(RenderTargetIdentifier::Temporary(temp1), RenderTargetIdentifier::Temporary(temp2), m_Material);
        buffer.SetGlobalVector(offsets, {0, 2 * BlurRadius / static_cast<float>(height), 0, 0});
        buffer.Blit(RenderTargetIdentifier::Temporary(temp2), RenderTargetIdentifier::Temporary(temp1), m_Material);
        buffer.SetGlobalTexture(Shader::PropertyToID(level.global), RenderTargetIdentifier::Temporary(temp1));
        buffer.ReleaseTemporaryRT(temp2);
    }
}

const engine::FieldTable<GrabBlur>& GrabBlur::Fields() {
    static const auto table = engine::FieldTable<GrabBlur>()
                                  .Value("BlurRadius", &GrabBlur::BlurRadius)
                                  .Value("m_Shader", &GrabBlur::m_Shader)
                                  .Value("m_TextureFormat", &GrabBlur::m_TextureFormat);
    return table;
}

}  // namespace Qolibs

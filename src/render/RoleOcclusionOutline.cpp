/*
 * Points a camera at a screen-sized target shared by all outlines and draws the edge material's
 * result into it. OnEnable takes the target if none is alive and binds it, OnRenderImage fills it,
 * and OnDestroy unbinds it. The count raised in Awake and lowered in OnDestroy decides when the
 * target is released.
 */
#include "render/RoleOcclusionOutline.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

std::shared_ptr<engine::RenderTexture> RoleOcclusionOutline::sCameraRT;
int RoleOcclusionOutline::sLiving = 0;

void RoleOcclusionOutline::MakeMaterial() {
    // A material already present, for instance one set through the field table, is kept, so both
    // Start and OnEnable can call this.
    if (outlineMat != nullptr) return;
    auto shader = engine::Shader::Find(kShader);
    if (shader == nullptr) {
        if (!mShaderMissingLogged) engine::Debug::LogError(std::string("RoleOcclusionOutline: shader not found: ") + kShader);
        mShaderMissingLogged = true;
        return;
    }
    outlineMat = std::make_shared<engine::Material>(shader);
}

void RoleOcclusionOutline::Start() {
    roleCamera = gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* camera = roleCamera.get()) camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
    MakeMaterial();
}

void RoleOcclusionOutline::OnEnable() {
    // Only the outline that finds no living target decides its size and format; later ones share
    // it as it is, whatever their own format says.
    if (!engine::IsAlive(sCameraRT)) {
        const int width = engine::Screen::width();
        const int height = engine::Screen::height();
        engine::Debug::Log(std::string("Screen.width : ")
                               .append(std::to_string(width))
                               .append(", Screen.height : ")
                               .append(std::to_string(height))
                               .append(" "));
        sCameraRT = engine::RenderTexture::GetTemporary(width, height, 24, format);
    }
    MakeMaterial();
    // Before the start no role camera is taken yet; the scene may have given one.
    if (roleCamera.get() == nullptr) roleCamera = gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* camera = roleCamera.get()) camera->SetTargetTexture(sCameraRT);
}

void RoleOcclusionOutline::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                         const std::shared_ptr<engine::RenderTexture>&) {
    if (sCameraRT == nullptr || outlineMat == nullptr) return;
    // The result goes to the shared target; the destination passed in is left unwritten.
    engine::Graphics::Blit(source, sCameraRT, outlineMat);
    engine::Debug::LogWarning("生成边缘");
}

void RoleOcclusionOutline::OnDestroy() {
    engine::Camera* camera = roleCamera.get();
    // Unbinding comes before the release, so the camera does not keep a target that is back in the
    // pool. A different target assigned meanwhile is left in place. With two outlines alive, the
    // first destroy lowers the count to 1 and stops below; the second reaches 0 and releases.
    if (camera != nullptr && sCameraRT != nullptr && camera->targetTexture() == sCameraRT) camera->SetTargetTexture(nullptr);
    // Another outline may still render into the shared target.
    if (--sLiving > 0 || sCameraRT == nullptr) return;
    engine::RenderTexture::ReleaseTemporary(sCameraRT);
    // Cleared so that the next outline enabled takes a fresh target.
    sCameraRT = nullptr;
}

void RoleOcclusionOutline::SetMatData() {
    // Neither making the material nor drawing sends edgeWidth, so a new value needs this call.
    if (outlineMat != nullptr) outlineMat->SetFloat(kEdgeWidth, edgeWidth);
}

const engine::FieldTable<RoleOcclusionOutline>& RoleOcclusionOutline::Fields() {
    static const auto table = engine::FieldTable<RoleOcclusionOutline>()
                                  .Reference("roleCamera", &RoleOcclusionOutline::roleCamera)
                                  .Value("edgeWidth", &RoleOcclusionOutline::edgeWidth)
                                  .Value("format", &RoleOcclusionOutline::format)
                                  .Value("outlineMat", &RoleOcclusionOutline::outlineMat);
    return table;
}

}  // namespace Qolibs

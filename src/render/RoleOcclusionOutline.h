#pragma once
// A role camera's outline: the role camera renders into one target the process shares (cameraRT,
// a temporary of screen size with a 24-bit depth buffer in `format`, made by the first outline
// enabled), and on this camera's image an edge-detection material ("_EdgeWidth") copies the
// image into that target. The shared target goes back to the pool when the last living outline is
// destroyed; an earlier destroy only detaches its own role camera from it. Enabled before its
// start with no role camera given, the outline binds its own camera. Main thread only.
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class RoleOcclusionOutline final : public engine::ImageEffect {
public:
    static constexpr const char* kShader = "VornekFX/PostProcess/EdgeDection";
    static constexpr const char* kEdgeWidth = "_EdgeWidth";

    // The fields templates set, write back and copy.
    static const engine::FieldTable<RoleOcclusionOutline>& Fields();

    engine::Weak<engine::Camera> roleCamera;
    float edgeWidth = 1;
    engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
    std::shared_ptr<engine::Material> outlineMat;

    // The shared target; nullptr while none exists.
    static const std::shared_ptr<engine::RenderTexture>& cameraRT() { return sCameraRT; }

    // "_EdgeWidth" of the material = edgeWidth, when there is a material.
    void SetMatData();

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

protected:
    void Awake() override { ++sLiving; }
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Makes the material from its shader when unset; a missing shader leaves it unset, logged once.
    void MakeMaterial();

    static std::shared_ptr<engine::RenderTexture> sCameraRT;
    // Outlines woken and not yet destroyed.
    static int sLiving;
    bool mShaderMissingLogged = false;
};

}  // namespace Qolibs

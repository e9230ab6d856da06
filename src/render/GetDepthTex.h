#pragma once
// The role depth camera's component: its camera renders only the layer "Role", before the cameras
// of order 0, its colour into a target of its own and its depth into the process-wide
// DepthBufferTex; a command buffer after transparent geometry copies that depth into the
// single-channel DepthTex the post-process chain reads, and after the render its colour goes to
// the screen. The three targets come from the temporary pool at the screen size of their making
// (they are not resized with the screen) and go back when the component is destroyed, when it is
// enabled while one is missing (all three are then made again) and before Init makes new ones, so
// none is ever lent twice over. One role depth camera per scene is expected: the two shared
// targets are whichever instance made them last. Main thread only.
#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
}

namespace Qolibs {

class GetDepthTex final : public engine::MonoBehaviour {
public:
    static constexpr const char* kRoleLayer = "Role";
    static constexpr const char* kCommandBufferName = "CommandBuffer_DepthBuffer";

    // The role depth buffer (24-bit depth, depth format, "DepthBuffer") and its single-channel
    // copy (R16, "DepthTex"); nullptr while none exists.
    static const std::shared_ptr<engine::RenderTexture>& DepthBufferTex() { return sDepthBufferTex; }
    static const std::shared_ptr<engine::RenderTexture>& DepthTex() { return sDepthTex; }

    // Makes the three targets at the screen size (giving back those that exist first) and puts
    // the depth copy, as the camera's only command buffer, after its transparent geometry.
    void Init();

    engine::Camera* camera() const { return m_Camera.get(); }
    const std::shared_ptr<engine::RenderTexture>& cameraRenderTex() const { return m_CameraRenderTex; }

protected:
    void OnEnable() override;
    void Start() override { StartSequence(); }
    void OnDestroy() override { ReleaseTargets(); }
    void OnPreRender() override;
    void OnPostRender() override;

private:
    // The camera's settings for the role depth, then Init.
    void StartSequence();
    void ReleaseTargets();

    static std::shared_ptr<engine::RenderTexture> sDepthBufferTex;
    static std::shared_ptr<engine::RenderTexture> sDepthTex;

    engine::Weak<engine::Camera> m_Camera;
    std::shared_ptr<engine::RenderTexture> m_CameraRenderTex;
    std::shared_ptr<engine::CommandBuffer> m_DepthBuffer;
};

}  // namespace Qolibs

#pragma once
// The common road of the camera components that publish blurred grabs of the camera image for
// transparent materials drawn later: one command buffer "Gaussian Blur", run before transparent
// geometry, copies the camera image for each level into a reduced target, blurs it horizontally
// then vertically with "Hidden/GaussianBlur" (its step is the global vector "offsets") and binds
// it as a global texture; the last blurred target stays lent until the camera's turn ends. The
// buffer is built at enable and rebuilt when the radius, the render resolution or a subclass's
// inputs change; none is built while the render resolution is (0, 0) or the shader is missing
// (logged each try). Every level is at least 1 x 1. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class GrabBlur : public engine::MonoBehaviour {
public:
    static constexpr const char* kShader = "Hidden/GaussianBlur";
    static constexpr const char* kBufferName = "Gaussian Blur";

    // The fields every kind shares, for each kind's own table.
    static const engine::FieldTable<GrabBlur>& Fields();

    float BlurRadius = 1;
    float m_LastBlurRadius = 1;
    std::shared_ptr<engine::Shader> m_Shader;
    std::shared_ptr<engine::Material> m_Material;
    engine::Weak<engine::Camera> m_Camera;
    std::shared_ptr<engine::CommandBuffer> m_CommandBuffer;
    engine::Vector2 m_ScreenResolution;
    engine::RenderTextureFormat m_TextureFormat = engine::RenderTextureFormat::Default;

    bool Initialized() const { return m_CommandBuffer != nullptr; }
    // Detaches and forgets the buffer and destroys the material.
    void Cleanup();
    void Initialize();
    // Rebuilds when an input changed since the buffer was built.
    void Update() override;
    // For callers: drops the buffer at a new render resolution, then builds one when none exists.
    void onPreRender();
    void OnEnable() override;
    void OnDisable() override { Cleanup(); }

protected:
    // One blurred copy: its size as a fraction of the render resolution, the names of its two
    // temporaries and of the global texture it publishes.
    struct Level {
        float scale;
        std::string temp1;
        std::string temp2;
        std::string global;
    };
    virtual std::vector<Level> Levels() const = 0;
    // Whether a subclass's own inputs changed since the last build, and remembering them.
    virtual bool OwnInputsChanged() const { return false; }
    virtual void RememberOwnInputs() {}

private:
    bool ResolutionChanged(const engine::Vector2& resolution) const;
    void Record(engine::CommandBuffer& buffer, const engine::Vector2& resolution) const;
};

}  // namespace Qolibs

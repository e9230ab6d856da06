#pragma once
// The inputs of a texture generation tool and the check that its nine key images are there and
// share one size. The generation itself is not done in this player: those operations do
// nothing. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class SsfGenerator final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SsfGenerator>& Fields();

    // False, with the problem logged as an error, unless there are nine images, none missing,
    // all of the first one's size.
    bool Check() const;

    void GenerateShadowMap() {}
    void GenAllSDFTexs() {}
    void LoadAllSDFTexs() {}
    void GenTargetSDFTex(int) {}
    void GenSDFTex(const std::shared_ptr<engine::Texture2D>&, const std::string&) {}
    void AutoLoadKeyFrameTexs() {}

    std::vector<std::shared_ptr<engine::Texture2D>> AllKeyFrameTexs;
    std::vector<std::shared_ptr<engine::Texture2D>> AllSDFTexs;
    std::shared_ptr<engine::Shader> SDFTexGenerateShader;
    int spread = 256;
    std::shared_ptr<engine::RenderTexture> TemTex;
    engine::Vector2 TemTexSize{1024, 1024};
    std::shared_ptr<engine::Shader> ShadowMapGenerateShader;
};

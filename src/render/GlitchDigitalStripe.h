#pragma once
// Regenerates a random stripe-noise texture for a digital glitch material. Each frame, when a
// uniform random value exceeds _glitch.z / 100 or _randomSeed changed since the last time, the
// 64 x 32 noise texture (made on first use: 32-bit, no mipmaps, never saved, clamped, point-
// filtered) gets new texels and becomes the material's "_NoiseTex". Row by row from the bottom,
// left to right, each texel starts a new random colour when a uniform random value exceeds
// _randomSeed and keeps the previous one otherwise, so colours run in horizontal stripes that go
// on across row ends. Every frame the material gets "_Intensity", "_Glitch" (_glitch / 100) and
// "_Color". Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class GlitchDigitalStripe final : public engine::MonoBehaviour {
public:
    static constexpr int kNoiseWidth = 64;
    static constexpr int kNoiseHeight = 32;

    float _intensity = 0;
    float _randomSeed = 0.89f;
    engine::Vector4 _glitch;
    engine::Color _glitchColor{1, 1, 1, 1};
    float _lastRandomSeed = -1;
    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Texture2D> _noiseTexture;

    static const engine::FieldTable<GlitchDigitalStripe>& Fields();

    // Four independent uniform values in [0, 1], drawn r, g, b, a.
    static engine::Color RandomColor();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Regenerate();
};

}  // namespace Qolibs

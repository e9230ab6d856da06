/*
 * Keeps a glitch material supplied with stripe noise and its current settings. Update first
 * decides whether new noise is due, creating the texture if needed before Regenerate writes into
 * it, and then sends the plain parameters whether or not the noise changed. The texture belongs to
 * this component and is reused for every regeneration until OnDestroy.
 */
#include "render/GlitchDigitalStripe.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Random.h"

namespace Qolibs {
namespace {
float Uniform() { return engine::Random::Range(0.0f, 1.0f); }
}  // namespace

engine::Color GlitchDigitalStripe::RandomColor() {
    const float r = Uniform();
    const float g = Uniform();
    const float b = Uniform();
    const float a = Uniform();
    return {r, g, b, a};
}

void GlitchDigitalStripe::Update() {
    // A higher _glitch.z makes new noise rarer: 25 gives a threshold of 0.25, so about three
    // frames in four regenerate, while 100 leaves only the seed test. As _lastRandomSeed starts at
    // -1, the default seed of 0.89 forces noise on the first frame.
    if (Uniform() > _glitch.z * 0.01f || _randomSeed != _lastRandomSeed) {
        if (_noiseTexture == nullptr) {
            _noiseTexture = std::make_shared<engine::Texture2D>("GlitchDigitalStripe noise", kNoiseWidth, kNoiseHeight,
                                                                engine::TextureFormat::ARGB32, false);
            _noiseTexture->SetHideFlags(engine::HideFlags::DontSave);
            _noiseTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
            _noiseTexture->SetFilterMode(engine::FilterMode::Point);
        }
        Regenerate();
        if (_material != nullptr) _material->SetTexture("_NoiseTex", _noiseTexture);
        _lastRandomSeed = _randomSeed;
    }
    if (_material == nullptr) return;
    _material->SetFloat("_Intensity", _intensity);
    _material->SetVector("_Glitch", {_glitch.x * 0.01f, _glitch.y * 0.01f, _glitch.z * 0.01f, _glitch.w * 0.01f});
    _material->SetColor("_Color", _glitchColor);
}

void GlitchDigitalStripe::Regenerate() {
    engine::Color color = RandomColor();
    for (int y = 0; y < kNoiseHeight; ++y) {
        for (int x = 0; x < kNoiseWidth; ++x) {
            // At 0.89 about 11 texels in 100 start a new colour, so a run averages about nine
            // texels; at 1 the whole texture keeps the colour drawn before the loops.
            if (Uniform() > _randomSeed) color = RandomColor();
            _noiseTexture->SetPixel(x, y, color);
        }
    }
    // Applied once, after all 64 * 32 = 2048 texels are set.
    _noiseTexture->Apply();
}

void GlitchDigitalStripe::OnDestroy() {
    // Never saved, so nothing else would ever free it.
    if (_noiseTexture) _noiseTexture->Destroy();
}

const engine::FieldTable<GlitchDigitalStripe>& GlitchDigitalStripe::Fields() {
    using G = GlitchDigitalStripe;
    // The texture and _lastRandomSeed are not listed, being made or tracked at run time.
    static const auto table = engine::FieldTable<G>()
                                  .Value("_intensity", &G::_intensity)
                                  .Value("_randomSeed", &G::_randomSeed)
                                  .Value("_glitch", &G::_glitch)
                                  .Value("_glitchColor", &G::_glitchColor)
                                  .Value("_material", &G::_material);
    return table;
}

}  // namespace Qolibs

// The stripe noise: when it regenerates (a changed seed always, else by chance against _glitch.z),
// the texture it makes once, the stripes its texels run in across row ends for a given seed, the
// parameters it writes every frame and the order RandomColor draws its channels in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "render/GlitchDigitalStripe.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using G = GlitchDigitalStripe;

// Owns one stripe component and the material it writes to. The cases set the component's public
// fields, run frames and read the results back, so the real per-frame path is exercised.
class GlitchDigitalStripeTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fixed seed makes the draws repeat from run to run, so the cases that count chance
        // events get the same counts each time.
        engine::Random::InitState(1234);
        material = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Fx/DigitalStripe"));
        stripe = GameObject::Create("stripe")->AddComponent<G>();
        stripe->_material = material;
    }
    // How often a texel, walked row by row, has another colour than the one before it.
    static int ColourChanges(const engine::Texture2D& texture) {
        // The first texel is compared with itself and counts nothing, so 64 x 32 = 2048 texels
        // give at most 2047 changes. The previous colour is carried over the row end: (63, y) is
        // compared with (0, y + 1).
        int changes = 0;
        engine::Color previous = texture.GetPixel(0, 0);
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x) {
                const engine::Color c = texture.GetPixel(x, y);
                if (c != previous) ++changes;
                previous = c;
            }
        }
        return changes;
    }
    std::shared_ptr<engine::Material> material;
    G* stripe = nullptr;
};

TEST_F(GlitchDigitalStripeTest, AtAHundredItRegeneratesOnlyWhenTheSeedChanges) {
    // A z of 100 becomes a threshold of 1, which a draw from 0 to 1 cannot exceed. That leaves the
    // changed seed as the sole cause of a regeneration.
    stripe->_glitch = {0, 0, 100, 0};
    RunFrames(1);
    const auto texture = stripe->_noiseTexture;
    ASSERT_NE(texture, nullptr) << "the first frame's seed differs from the -1 it starts with";
    EXPECT_EQ(texture->applyCount(), 1);
    EXPECT_FLOAT_EQ(stripe->_lastRandomSeed, 0.89f);
    RunFrames(60);
    EXPECT_EQ(texture->applyCount(), 1) << "no chance ever exceeds 1";
    stripe->_randomSeed = 0.5f;
    RunFrames(1);
    EXPECT_EQ(texture->applyCount(), 2);
    EXPECT_EQ(stripe->_noiseTexture, texture) << "made once, regenerated in place";
    RunFrames(10);
    EXPECT_EQ(texture->applyCount(), 2);
}

TEST_F(GlitchDigitalStripeTest, AtZeroItRegeneratesAlmostEveryFrame) {
    // With a threshold of 0 a draw has to be above 0. One that is exactly 0 would skip its frame,
    // hence at least 99 rather than 100.
    stripe->_glitch = {0, 0, 0, 0};
    RunFrames(100);
    ASSERT_NE(stripe->_noiseTexture, nullptr);
    EXPECT_GE(stripe->_noiseTexture->applyCount(), 99);
    // A threshold of 0.5 lets about 100 of the 200 frames regenerate. The bounds of 60 and 140 lie
    // more than five standard deviations (about 7 each) away from that.
    stripe->_glitch = {0, 0, 50, 0};
    const int before = stripe->_noiseTexture->applyCount();
    RunFrames(200);
    const int regenerated = stripe->_noiseTexture->applyCount() - before;
    EXPECT_GT(regenerated, 60) << "at 50 about every other frame";
    EXPECT_LT(regenerated, 140);
}

TEST_F(GlitchDigitalStripeTest, TheNoiseTextureIsMadeOnceAsTheShaderWantsIt) {
    RunFrames(1);
    const auto& texture = stripe->_noiseTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(texture->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(material->GetTexture("_NoiseTex"), texture);

    // The reference above names the component's own field and must not be read once the component
    // is destroyed. This copy holds the texture object itself, so its state can still be asked
    // for.
    const std::shared_ptr<engine::Texture2D> kept = texture;
    engine::Object::DestroyImmediate(stripe->gameObject());
    EXPECT_FALSE(kept->alive()) << "a never-saved texture goes with its maker";
}

TEST_F(GlitchDigitalStripeTest, TexelsRunInStripesThatGoOnAcrossRowEnds) {
    // The seed acts as the chance of keeping the previous colour. At 0.89 a texel changes with a
    // chance of about 0.11, and 0.11 x 2047 is about 225, inside 150 to 320.
    const struct {
        float seed;
        int fewestChanges, mostChanges;
    } cases[] = {
        {1, 0, 0},           // never a new colour: one stripe over all 32 rows
        {0, 2000, 2047},     // a new colour at nearly every texel
        {0.89f, 150, 320},   // about one in nine
    };
    for (const auto& c : cases) {
        // Each seed differs from the one before it (-1, then 1, 0, 0.89), so a single frame is
        // sure to regenerate the texture whatever the chance draw gives.
        stripe->_randomSeed = c.seed;
        RunFrames(1);
        const int changes = ColourChanges(*stripe->_noiseTexture);
        EXPECT_GE(changes, c.fewestChanges) << c.seed;
        EXPECT_LE(changes, c.mostChanges) << c.seed;
    }
    // At 0.97 a new colour comes at about 3 texels in 100, so about 30 of the 31 row borders
    // should carry their colour over. Restarting the stripe at each row would leave almost none.
    stripe->_randomSeed = 0.97f;
    RunFrames(1);
    int carried = 0;
    for (int y = 0; y + 1 < 32; ++y) {
        if (stripe->_noiseTexture->GetPixel(63, y) == stripe->_noiseTexture->GetPixel(0, y + 1)) ++carried;
    }
    EXPECT_GT(carried, 20) << "a row mostly begins in the colour the row below ended in";
}

TEST_F(GlitchDigitalStripeTest, WritesItsParametersEveryFrame) {
    stripe->_glitch = {10, 20, 100, 40};
    stripe->_intensity = 0.7f;
    stripe->_glitchColor = {1, 0, 0, 0.5f};
    RunFrames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 0.7f);
    const engine::Vector4 glitch = material->GetVector("_Glitch").value();
    EXPECT_FLOAT_EQ(glitch.x, 0.1f);
    EXPECT_FLOAT_EQ(glitch.y, 0.2f);
    EXPECT_FLOAT_EQ(glitch.z, 1);
    EXPECT_FLOAT_EQ(glitch.w, 0.4f);
    EXPECT_EQ(material->GetColor("_Color"), (engine::Color{1, 0, 0, 0.5f}));
    // The seed is unchanged and z is still 100, so this frame makes no new noise and the new
    // intensity can arrive solely through the per-frame write.
    stripe->_intensity = 0.2f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 0.2f) << "also on frames that regenerate nothing";

    auto* bare = GameObject::Create("bare")->AddComponent<G>();
    RunFrames(1);
    EXPECT_NE(bare->_noiseTexture, nullptr) << "no material: the texture is still made, nothing else is written";
}

TEST_F(GlitchDigitalStripeTest, RandomColorDrawsRedGreenBlueAlphaInTurn) {
    engine::Random::InitState(99);
    // The expected channels are drawn in separate declarations, which fixes their order, and the
    // seed is then set again so that RandomColor sees the same sequence.
    const float r = engine::Random::Range(0.0f, 1.0f), g = engine::Random::Range(0.0f, 1.0f);
    const float b = engine::Random::Range(0.0f, 1.0f), a = engine::Random::Range(0.0f, 1.0f);
    engine::Random::InitState(99);
    EXPECT_EQ(G::RandomColor(), (engine::Color{r, g, b, a}));
    // If red and green happened to be equal, swapping their draws would pass the comparison above
    // unnoticed.
    EXPECT_NE(r, g);
}

}  // namespace
}  // namespace Qolibs

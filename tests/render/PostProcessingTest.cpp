// The post-process chain through whole frames: which keywords and activity answers each feature
// gives, pass-through with the master switch off, the depth mode it asks for, the bloom pyramid
// and its sizes down to 1 x 1 sources, the depth-of-field constants and passes, the FXAA and noise
// passes and the noise camera, missing shaders, the tone and colour uniforms, the outline step,
// targets given back every frame, and the component through the template road.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/GetDepthTex.h"
#include "render/LensCoefficient.h"
#include "render/PostProcessing.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::BlitRecord;
using engine::Camera;
using engine::LogType;
using engine::RenderTexture;
using engine::testing::LogRecorder;
using P = PostProcessing;

// Spellings must match the shader keywords exactly, because CompositeKeywords asks the material
// about these nine and no others. A keyword missing here would be enabled without a test noticing,
// so a new composite feature needs its entry.
const std::vector<std::string> kAllKeywords = {
    "_BLOOM",       "_TONEMAPPING", "_COLOR_PALETTE",          "_LUT",    "_CHROMATIC_ABERRATION",
    "_RADIAL_BLUR", "_DOF",         "_ROLE_OCCLUSION_OUTLINE", "_DISTORT"};

class PostProcessingTest : public engine::testing::SceneFixture {
protected:
    // The pool is emptied first so that held counts start from a known state, and the 1920 x 1080
    // screen is what the expected sizes are computed from. The four shaders are registered by name
    // because the chain finds them that way. Tests of a missing shader reset the registry again
    // after this.
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::Screen::SetSize(1920, 1080);
        for (const char* name : {P::kUberShader, P::kFXAAShader, P::kNoiseComposeShader, P::kNoiseShader}) {
            engine::Shader::RegisterNamed(name);
        }
    }
    // The scene goes first, so that the chain and its cameras are gone before the shader registry
    // and the target pool they use are emptied.
    void TearDown() override {
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    // A scene camera with the chain, master switch on, every feature off.
    static P* MakeChain() {
        // The camera is added before the chain that works on it. Bloom and noise are cleared by
        // hand and the other toggles are left as constructed, so the single-feature tests rely on
        // those starting off.
        auto* object = engine::GameObject::Create("scene camera");
        object->transform().SetPosition({1, 2, 3});
        object->AddComponent<Camera>();
        P* chain = object->AddComponent<P>();
        chain->PostProcessToggle = true;
        chain->BloomToggle = false;
        chain->NoiseToggle = false;
        return chain;
    }
    // The lookup and distort textures are needed as well as the toggles: without a texture,
    // IsLutActive and IsDistortActive answer false and their keywords stay off.
    static void EverythingOn(P& chain) {
        chain.BloomToggle = chain.DOFToggle = chain.ToneMapToggle = chain.LUTToggle = true;
        chain.ChromaticAberrationToggle = chain.RadialBlurToggle = chain.ColorPaletteToggle = true;
        chain.HeightFogToggle = chain.DistortToggle = chain.RoleOcclusionOutlineToggle = true;
        chain.NoiseToggle = chain.FXAA3Toggle = chain.BlurToggle = true;
        chain.LUTTex = std::make_shared<engine::Texture2D>("lut", 256, 16);
        chain.DistortTex = std::make_shared<engine::Texture2D>("distort", 64, 64);
    }
    // The copies drawn with a material of `shader`.
    static std::vector<BlitRecord> BlitsOf(const char* shader) {
        // The records cover the last frame, not the whole run: tests that run two or three frames
        // still count one composite. Each record is copied, and its material is expected to hold
        // the values of its own draw, which lets the bloom test read a different _BaseTex from
        // each up pass.
        std::vector<BlitRecord> found;
        for (const BlitRecord& blit : engine::Graphics::blits()) {
            if (blit.material != nullptr && blit.material->shader() != nullptr &&
                blit.material->shader()->shaderName() == shader) {
                found.push_back(blit);
            }
        }
        return found;
    }
    // Passes come in draw order, so comparing the whole list checks order and number at once.
    // Copies drawn with the FXAA or noise material are left out.
    static std::vector<int> UberPasses() {
        std::vector<int> passes;
        for (const BlitRecord& blit : BlitsOf(P::kUberShader)) passes.push_back(blit.pass);
        return passes;
    }
    // The match is by pass number and a non-null material, not by shader. That is enough here
    // because FXAA and noise draw with pass 0 while the composite is pass 3. The result refers
    // into the frame's records, so copy what must outlast the next frame or ClearFrame.
    static const BlitRecord& Composite() {
        // The static empty record gives the function something to return by reference when no
        // composite was drawn. The test is then marked failed, and callers must expect a null
        // material.
        static BlitRecord none;
        for (const BlitRecord& blit : engine::Graphics::blits()) {
            if (blit.pass == P::kPassComposite && blit.material != nullptr) return blit;
        }
        ADD_FAILURE() << "no composite pass";
        return none;
    }
    static std::set<std::string> CompositeKeywords() {
        const BlitRecord& composite = Composite();
        // Without a composite the failure is already reported, so an empty set is returned instead
        // of reading through a null material.
        if (composite.material == nullptr) return {};
        std::set<std::string> on;
        for (const auto& keyword : kAllKeywords) {
            if (composite.material->IsKeywordEnabled(keyword)) on.insert(keyword);
        }
        return on;
    }
    // A null texture gives 0 x 0, so a missing target shows up as a failed size comparison and not
    // as a crash.
    static std::pair<int, int> SizeOf(const std::shared_ptr<engine::Texture>& texture) {
        return texture != nullptr ? std::pair{texture->width(), texture->height()} : std::pair{0, 0};
    }
};

TEST_F(PostProcessingTest, EachFeatureGivesItsKeywordAndActivityAnswer) {
    // One row sets up a single feature, names the keywords the composite must then have, and gives
    // the query that answers whether the feature is active. An empty keyword set has two meanings,
    // told apart by expectActive below.
    struct Case {
        const char* name;
        std::function<void(P&)> set;
        std::set<std::string> keywords;
        std::function<bool(const P&)> active;
    };
    // The setters in the table capture these two by reference, so they must stay in scope for as
    // long as the cases run.
    auto lut = std::make_shared<engine::Texture2D>("lut", 256, 16);
    auto distort = std::make_shared<engine::Texture2D>("distort", 64, 64);
    // Besides the plain toggle, several features have rows where one more condition fails: no
    // texture, a zero weight, amount or speed, or a quality switch turned off. Each must drop both
    // the keyword and the active answer while the toggle itself stays on.
    const std::vector<Case> cases = {
        {"bloom", [](P& p) { p.BloomToggle = true; }, {"_BLOOM"}, &P::IsBloomActive},
        {"dof", [](P& p) { p.DOFToggle = true; }, {"_DOF"}, &P::IsDofActive},
        {"tone", [](P& p) { p.ToneMapToggle = true; }, {"_TONEMAPPING"}, &P::IsToneMappingActive},
        {"palette", [](P& p) { p.ColorPaletteToggle = true; }, {"_COLOR_PALETTE"}, &P::IsColorPaletteToggleActive},
        {"lut",
         [&](P& p) {
             p.LUTToggle = true;
             p.LUTTex = lut;
         },
         {"_LUT"},
         &P::IsLutActive},
        {"lut without texture", [](P& p) { p.LUTToggle = true; }, {}, &P::IsLutActive},
        {"lut at no weight",
         [&](P& p) {
             p.LUTToggle = true;
             p.LUTTex = lut;
             p.LUTContribute = 0;
         },
         {},
         &P::IsLutActive},
        {"aberration",
         [](P& p) { p.ChromaticAberrationToggle = true; },
         {"_CHROMATIC_ABERRATION"},
         &P::IsChromaticAberrationActive},
        {"aberration at quality off",
         [](P& p) {
             p.ChromaticAberrationToggle = true;
             p.QualityChromaticAberrationToggle = false;
         },
         {},
         &P::IsChromaticAberrationActive},
        {"aberration of amount 0",
         [](P& p) {
             p.ChromaticAberrationToggle = true;
             p.ChromaticAberrationAmount = 0;
         },
         {},
         &P::IsChromaticAberrationActive},
        {"radial", [](P& p) { p.RadialBlurToggle = true; }, {"_RADIAL_BLUR"}, &P::IsRadialBlurActive},
        {"radial at quality off",
         [](P& p) {
             p.RadialBlurToggle = true;
             p.QualityRadialBlurToggle = false;
         },
         {},
         &P::IsRadialBlurActive},
        {"radial of amount 0",
         [](P& p) {
             p.RadialBlurToggle = true;
             p.RadialAmount = 0;
         },
         {},
         &P::IsRadialBlurActive},
        {"distort",
         [&](P& p) {
             p.DistortToggle = true;
             p.DistortTex = distort;
         },
         {"_DISTORT"},
         &P::IsDistortActive},
        {"distort without texture", [](P& p) { p.DistortToggle = true; }, {}, &P::IsDistortActive},
        {"distort at speed 0",
         [&](P& p) {
             p.DistortToggle = true;
             p.DistortTex = distort;
             p.DistortSpeed = 0;
         },
         {},
         &P::IsDistortActive},
        {"outline",
         [](P& p) { p.RoleOcclusionOutlineToggle = true; },
         {"_ROLE_OCCLUSION_OUTLINE"},
         &P::IsRoleOcclusionOutlineActive},
        {"fxaa", [](P& p) { p.FXAA3Toggle = true; }, {}, &P::IsFXAA3Active},
        {"noise", [](P& p) { p.NoiseToggle = true; }, {}, &P::IsNoiseActive},
        {"blur", [](P& p) { p.BlurToggle = true; }, {}, &P::IsBlurActive},
        {"height fog", [](P& p) { p.HeightFogToggle = true; }, {}, [](const P&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P* chain = MakeChain();
        c.set(*chain);
        // FXAA, noise and blur are active without a composite keyword, so they are named here.
        // Elsewhere a feature is active exactly when its row lists a keyword: "lut" expects true,
        // "lut without texture" false. The names are C strings, so std::string is used to compare
        // their text and not their addresses.
        const bool expectActive = c.name == std::string("fxaa") || c.name == std::string("noise") ||
                                  c.name == std::string("blur") || !c.keywords.empty();
        // This is asked before a frame has run, so the answer has to come from the fields alone
        // and not from anything the chain builds while rendering.
        EXPECT_EQ(c.active(*chain), expectActive);
        engine::Graphics::ClearFrame();
        RunFrames(1);
        // Comparing the full set also catches a keyword switched on by some other feature, not
        // just the absence of the expected one.
        EXPECT_EQ(CompositeKeywords(), c.keywords);
        chain->PostProcessToggle = false;
        EXPECT_FALSE(c.active(*chain)) << "nothing is active with the master switch off";
        // The old chain has to be gone before the next row, or its composite would be recorded
        // beside the new one and Composite could return the wrong draw.
        engine::Scene::DestroyAll();
        RunFrames(1);
    }
}

TEST_F(PostProcessingTest, WithTheMasterSwitchOffTheImagePassesThroughUntouched) {
    P* chain = MakeChain();
    EverythingOn(*chain);
    chain->PostProcessToggle = false;
    RunFrames(1);
    // The count is taken after one frame has run, so targets that the frame itself keeps are part
    // of the baseline and only growth in the second frame would show.
    const int held = RenderTexture::TemporaryHeldCount();
    engine::Graphics::ClearFrame();
    RunFrames(1);
    // One copy in the whole frame means that no feature pass ran, even though every toggle set by
    // EverythingOn is still on.
    ASSERT_EQ(engine::Graphics::blits().size(), 1u);
    const BlitRecord& copy = engine::Graphics::blits().front();
    EXPECT_EQ(copy.material, nullptr);
    EXPECT_EQ(copy.destination, nullptr) << "straight to the screen";
    EXPECT_EQ(SizeOf(copy.source), std::pair(1920, 1080));
    // The material is still null after two frames, so the chain has to test the master switch
    // before it creates its materials.
    EXPECT_EQ(chain->mUberMaterial, nullptr) << "no keyword is touched";
    EXPECT_EQ(chain->mRenderTextureFactory->HeldCount(), 0u);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), held);
    // Depth of field, height fog and the outline are all toggled on and would each ask for depth,
    // so None shows that the master switch overrides them.
    EXPECT_EQ(chain->depthTextureMode, engine::DepthTextureMode::None);
    EXPECT_EQ(chain->CurCamera->depthTextureMode(), engine::DepthTextureMode::None);
    // The source size is recorded on the pass-through path too, so code that reads it gets current
    // numbers while the effects are off.
    EXPECT_EQ(chain->mSourceWidth, 1920);
    EXPECT_EQ(chain->mSourceHeight, 1080);
}

TEST_F(PostProcessingTest, TheDepthModeFollowsTheFeaturesThatReadDepth) {
    struct Case {
        const char* name;
        std::function<void(P&)> set;
        engine::DepthTextureMode mode;
    };
    using engine::DepthTextureMode;
    // Height fog is the odd row: it gives no composite keyword and has no pass in these tests, yet
    // it must still request depth. The last row turns on two depth readers and then the master
    // switch off, which has to win.
    const std::vector<Case> cases = {
        {"nothing", [](P&) {}, DepthTextureMode::None},
        {"height fog alone", [](P& p) { p.HeightFogToggle = true; }, DepthTextureMode::Depth},
        {"dof", [](P& p) { p.DOFToggle = true; }, DepthTextureMode::Depth},
        {"outline", [](P& p) { p.RoleOcclusionOutlineToggle = true; }, DepthTextureMode::Depth},
        {"master off",
         [](P& p) {
             p.DOFToggle = p.HeightFogToggle = true;
             p.PostProcessToggle = false;
         },
         DepthTextureMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P* chain = MakeChain();
        c.set(*chain);
        RunFrames(1);
        // The wanted mode is kept in the chain's own field and also applied to the camera. Both
        // are checked because either could go stale without the other.
        EXPECT_EQ(chain->depthTextureMode, c.mode);
        EXPECT_EQ(chain->CurCamera->depthTextureMode(), c.mode);
        engine::Scene::DestroyAll();
        RunFrames(1);
    }
}

TEST_F(PostProcessingTest, BloomBuildsItsPyramidFromTheRadiusAndTheHalfSize) {
    P* chain = MakeChain();
    chain->BloomToggle = true;
    RunFrames(1);
    // One prefilter (0), five down passes (1), four up passes (2) and the composite (3). Five
    // levels need four up steps, since the smallest level is where the climb starts. In the
    // indices below, blits[0] is the prefilter, 1 to 5 go down, 6 to 9 go up and 10 is the
    // composite.
    std::vector<int> expected = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3};
    EXPECT_EQ(UberPasses(), expected);
    const auto blits = BlitsOf(P::kUberShader);
    EXPECT_EQ(SizeOf(blits[0].destination), std::pair(960, 540));
    // Each level halves the one before with integer division, starting from the 960 x 540
    // prefilter: 540 gives 270, then 135, then 67 because 67.5 is cut, then 33 and 16.
    const std::vector<std::pair<int, int>> levels = {{480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}};
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(SizeOf(blits[1 + i].destination), levels[i]) << i;
    for (std::size_t up = 0; up < 4; ++up) {
        const BlitRecord& blit = blits[6 + up];
        // Up passes climb from level 3 to level 0, each reading its level as the base.
        EXPECT_EQ(SizeOf(blit.destination), levels[3 - up]);
        EXPECT_EQ(SizeOf(blit.material->GetTexture("_BaseTex")), levels[3 - up]);
        // The first up pass reads the smallest down level, 30 x 16. Each later one reads the
        // result of the up pass before it, so up = 1 reads blits[6].
        EXPECT_EQ(blit.source, up == 0 ? blits[5].destination : blits[5 + up].destination);
    }
    // The composite takes the last up result, which is back at the 480 x 270 of the first level.
    EXPECT_EQ(blits.back().material->GetTexture("_BaseTex"), blits[9].destination);
    // Worked out, the knee is 0.33001, so _CurveX is about 0.770 and _CurveZ about 0.758. The
    // small addend keeps the division for _CurveZ finite when the product before it is zero.
    const float knee = 1.1f * 0.3f + 0.00001f;
    EXPECT_FLOAT_EQ(blits.back().material->GetFloat("_CurveX"), 1.1f - knee);
    EXPECT_FLOAT_EQ(blits.back().material->GetFloat("_CurveZ"), 0.25f / knee);

    engine::Scene::DestroyAll();
    RunFrames(1);
    // Here the prefilter is 32 x 32 and the single level 16 x 16. Radius 0 must still leave one
    // level, because the composite needs something to read.
    engine::Screen::SetSize(64, 64);
    chain = MakeChain();
    chain->BloomToggle = true;
    chain->BloomRadius = 0;
    RunFrames(1);
    expected = {0, 1, 3};
    EXPECT_EQ(UberPasses(), expected) << "one level and no up pass";
    const auto small = BlitsOf(P::kUberShader);
    EXPECT_EQ(SizeOf(small[1].destination), std::pair(16, 16));
    // With no up pass there is no climbed result, so the composite has to be given the down level
    // itself.
    EXPECT_EQ(small.back().material->GetTexture("_BaseTex"), small[1].destination);
}

TEST_F(PostProcessingTest, TinySourcesGetTargetsOfAtLeastOnePixel) {
    // Halving 1 with integers gives 0, and so does a quarter of 1 or 2, so these sizes need every
    // derived dimension raised to 1. The 1 x 7 screen makes the width run out long before the
    // height does.
    for (const auto& [width, height] : {std::pair(2, 2), std::pair(1, 1), std::pair(1, 7)}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::Screen::SetSize(width, height);
        LogRecorder log;
        P* chain = MakeChain();
        EverythingOn(*chain);
        RunFrames(1);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
        EXPECT_FALSE(UberPasses().empty());
        for (const BlitRecord& blit : engine::Graphics::blits()) {
            // A null destination stands for the screen, which has no texture to measure.
            if (blit.destination == nullptr) continue;
            EXPECT_GE(blit.destination->width(), 1);
            EXPECT_GE(blit.destination->height(), 1);
        }
        // The noise target is filled by a camera render and not by a copy, so the loop over the
        // blits above does not see it as a destination.
        for (const auto& render : engine::Graphics::renders()) {
            if (render.target == nullptr) continue;
            EXPECT_GE(render.target->width(), 1) << "the noise target";
        }
        // However small the source, the chain must still end on the screen.
        EXPECT_EQ(Composite().destination, nullptr);
        engine::Scene::DestroyAll();
        RunFrames(1);
    }
}

TEST_F(PostProcessingTest, DepthOfFieldSendsTheLensConstantsAndRunsItsFourPasses) {
    // The height differs from 1080 so that the height scale in _LensCoeff is not 1. At 1080 a
    // missing scale would go unseen.
    engine::Screen::SetSize(1280, 720);
    P* chain = MakeChain();
    chain->DOFToggle = true;
    chain->U_kernelSize = P::KernelSize::Large;
    RunFrames(1);
    // The circle of confusion (8), the half-size prefilter (10), the blur used for the Large
    // kernel (13), the postfilter (15) and then the composite (3).
    std::vector<int> expected = {8, 10, 13, 15, 3};
    EXPECT_EQ(UberPasses(), expected);
    const auto blits = BlitsOf(P::kUberShader);
    EXPECT_EQ(SizeOf(blits[0].destination), std::pair(1280, 720));
    EXPECT_EQ(blits[0].destination->format(), engine::RenderTextureFormat::RHalf);
    EXPECT_EQ(SizeOf(blits[1].destination), std::pair(640, 360));
    // Two half-size targets are used in turn: the blur reads the first and writes the second, and
    // the postfilter writes the first again. The composite therefore has to be bound to the first
    // one, as checked below.
    EXPECT_EQ(blits[2].source, blits[1].destination);
    EXPECT_EQ(blits[3].destination, blits[1].destination) << "the postfilter writes back into the first half";
    const auto& composite = *blits.back().material;
    EXPECT_EQ(composite.GetTexture("_CoCTex"), blits[0].destination);
    EXPECT_EQ(composite.GetTexture("_DOFBlurTex"), blits[1].destination);
    const float f = 0.05f;
    EXPECT_FLOAT_EQ(composite.GetFloat("_Dof_dis"), 2);
    // With f = 0.05 and focus 2, this is 0.0025 / (2 * 0.6667 * 0.024 * 5.6 * 1.95), about
    // 0.00715. The 0.6667 is 720 / 1080, which ties the blur to the screen height.
    EXPECT_FLOAT_EQ(composite.GetFloat("_LensCoeff"), f * f / (2 * (720.0f / 1080) * 0.024f * 5.6f * (2 - f)));
    // For the Large kernel the limit is 14 divided by the height, about 0.0194. _RcpMaxCoC must be
    // its exact inverse, about 51.4.
    EXPECT_FLOAT_EQ(composite.GetFloat("_MaxCoC"), 14.0f / 720);
    EXPECT_FLOAT_EQ(composite.GetFloat("_RcpMaxCoC"), 720.0f / 14);
    EXPECT_FLOAT_EQ(composite.GetFloat("_RcpAspect"), 720.0f / 1280);

    // The focus of 0.01 lies inside the focal length of 0.05. Used as it is, focus minus focal
    // length would be negative; raised to 0.05 the difference is zero, so LensCoefficient also
    // needs its own lower bound to stay finite.
    chain->FocusDistance = 0.01f;
    engine::Graphics::ClearFrame();
    RunFrames(1);
    const auto& near = *BlitsOf(P::kUberShader).back().material;
    EXPECT_FLOAT_EQ(near.GetFloat("_Dof_dis"), f) << "the focus never falls inside the focal length";
    EXPECT_TRUE(std::isfinite(near.GetFloat("_LensCoeff")));
}

TEST_F(PostProcessingTest, TheLensCoefficientStaysFiniteAtAndInsideTheFocalLength) {
    struct Case {
        float focal, focus, fNumber, heightScale, expected;
    };
    // The first row gives about 0.00477, and halving the height scale in the second doubles it. In
    // the third and fourth the distance beyond the focal length is held at 0.0001, so a focus at
    // 0.05 and one at 0.01 both give about 372. In the last an f-number of 0 is taken as 0.01,
    // which avoids dividing by zero.
    const std::vector<Case> cases = {
        {0.05f, 2, 5.6f, 1, 0.0025f / (2 * 0.024f * 5.6f * 1.95f)},
        {0.05f, 2, 5.6f, 0.5f, 0.0025f / (0.024f * 5.6f * 1.95f)},
        {0.05f, 0.05f, 1.4f, 1, 0.0025f / (2 * 0.024f * 1.4f * 0.0001f)},
        {0.05f, 0.01f, 1.4f, 1, 0.0025f / (2 * 0.024f * 1.4f * 0.0001f)},
        {0.05f, 2, 0, 1, 0.0025f / (2 * 0.024f * 0.01f * 1.95f)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LensCoefficient(c.focal, c.focus, c.fNumber, c.heightScale), c.expected)
            << c.focal << " " << c.focus << " " << c.fNumber;
    }
}

TEST_F(PostProcessingTest, FxaaAndNoiseChainTheirOutputsIntoTheComposite) {
    P* chain = MakeChain();
    chain->FXAA3Toggle = true;
    chain->NoiseToggle = true;
    RunFrames(1);
    const auto fxaa = BlitsOf(P::kFXAAShader);
    const auto noise = BlitsOf(P::kNoiseComposeShader);
    ASSERT_EQ(fxaa.size(), 1u);
    ASSERT_EQ(noise.size(), 1u);
    EXPECT_EQ(fxaa[0].pass, 0);
    EXPECT_EQ(noise[0].pass, 0);
    EXPECT_EQ(SizeOf(fxaa[0].destination), std::pair(1920, 1080));
    EXPECT_EQ(fxaa[0].destination->format(), engine::RenderTextureFormat::ARGB32);
    // FXAA runs before noise: the noise pass reads the smoothed image, and the composite reads the
    // noise result. Swapping the two would smooth the noise away with the edges.
    EXPECT_EQ(noise[0].source, fxaa[0].destination);
    EXPECT_EQ(Composite().source, noise[0].destination);
    // The mask is a quarter of the source on each side: 1920 / 4 = 480 and 1080 / 4 = 270.
    EXPECT_EQ(SizeOf(noise[0].material->GetTexture("_NoiseMask")), std::pair(480, 270));

    // With FXAA off the noise pass has to fall back to the full-size source. The changed RTFormat
    // shows that its output format is read from the field each frame.
    chain->FXAA3Toggle = false;
    chain->RTFormat = engine::RenderTextureFormat::ARGBHalf;
    engine::Graphics::ClearFrame();
    RunFrames(1);
    const auto alone = BlitsOf(P::kNoiseComposeShader);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(SizeOf(alone[0].source), std::pair(1920, 1080));
    // The noise pass must write to a target of its own, not onto the image it is reading.
    EXPECT_NE(alone[0].source, Composite().source);
    EXPECT_EQ(alone[0].destination->format(), engine::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(Composite().source, alone[0].destination);
}

TEST_F(PostProcessingTest, TheNoiseCameraIsAHiddenChildThatRendersOnceAFrameAtQuarterSize) {
    P* chain = MakeChain();
    chain->NoiseToggle = true;
    // The parent stands at 1, 2, 3 and is turned a quarter, so an offset left on the child would
    // show up in the position check at the end.
    chain->transform().SetEulerAngles({0, 90, 0});
    RunFrames(1);
    Camera* noise = chain->mNoiseCamera.get();
    ASSERT_NE(noise, nullptr);
    engine::GameObject* object = noise->gameObject();
    EXPECT_EQ(object->name(), P::kNoiseCameraName);
    EXPECT_EQ(object->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(object->transform().parent(), &chain->transform());
    // The camera stays disabled so that the engine does not render it by itself. The single render
    // counted below is therefore one that the chain asks for.
    EXPECT_FALSE(noise->enabled());
    // Only layer 29 is drawn, so ordinary scene objects do not end up in the noise mask.
    EXPECT_EQ(noise->cullingMask(), 1 << 29);
    EXPECT_FALSE(noise->allowHDR());

    for (int frame = 0; frame < 3; ++frame) {
        engine::Graphics::ClearFrame();
        RunFrames(1);
        int noiseRenders = 0;
        for (const auto& render : engine::Graphics::renders()) {
            // The scene camera's own render is in the same list and is passed over.
            if (render.camera.get() != noise) continue;
            ++noiseRenders;
            EXPECT_EQ(SizeOf(render.target), std::pair(480, 270));
            // This is an ASSERT because the next line reads through the pointer; in a void test
            // body it ends the test at once.
            ASSERT_NE(render.replacementShader, nullptr);
            EXPECT_EQ(render.replacementShader->shaderName(), P::kNoiseShader);
            EXPECT_EQ(render.replacementTag, "RenderType");
            EXPECT_EQ(render.cullingMask, 1 << 29);
            EXPECT_EQ(render.clearFlags, engine::CameraClearFlags::SolidColor);
        }
        EXPECT_EQ(noiseRenders, 1);
    }
    EXPECT_EQ(chain->mNoiseRT, nullptr) << "the noise target goes back each frame";
    // The camera object moves with its parent: it stands where the scene camera stands.
    EXPECT_EQ(object->transform().position(), chain->transform().position());
}

TEST_F(PostProcessingTest, MissingShadersSkipTheirPassWithOneErrorAndTheCompositeStillRuns) {
    struct Case {
        const char* missing;
        const char* skippedShader;
    };
    // The third row differs from the others: without the shader the noise camera renders with,
    // there is no mask, so the compose pass must be skipped although its own shader is present.
    for (const Case& c : {Case{P::kFXAAShader, P::kFXAAShader}, Case{P::kNoiseComposeShader, P::kNoiseComposeShader},
                          Case{P::kNoiseShader, P::kNoiseComposeShader}}) {
        SCOPED_TRACE(c.missing);
        engine::Shader::ResetRegistry();
        for (const char* name : {P::kUberShader, P::kFXAAShader, P::kNoiseComposeShader, P::kNoiseShader}) {
            if (std::string(name) != c.missing) engine::Shader::RegisterNamed(name);
        }
        LogRecorder log;
        P* chain = MakeChain();
        chain->FXAA3Toggle = chain->NoiseToggle = true;
        // Three frames with one error in total means that the failure is remembered and not
        // reported again each frame.
        RunFrames(3);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(BlitsOf(c.skippedShader).empty());
        EXPECT_EQ(UberPasses(), std::vector<int>{3});
        const auto fxaa = BlitsOf(P::kFXAAShader);
        const auto noise = BlitsOf(P::kNoiseComposeShader);
        // The composite must read the last stage that did run: the noise output if there is one,
        // else the FXAA output. A skipped stage must hand its input on instead of breaking the
        // chain.
        const auto expectedSource = !noise.empty()  ? noise[0].destination
                                    : !fxaa.empty() ? fxaa[0].destination
                                                    : nullptr;
        if (expectedSource != nullptr) {
            EXPECT_EQ(Composite().source, expectedSource);
        }
        engine::Scene::DestroyAll();
        RunFrames(1);
    }
}

TEST_F(PostProcessingTest, WithoutTheUberShaderTheImageIsCopiedThroughWithOneError) {
    // This removes the four shaders that SetUp registered, so the chain finds none of them.
    engine::Shader::ResetRegistry();
    LogRecorder log;
    P* chain = MakeChain();
    EverythingOn(*chain);
    // The count is taken before the first frame, so targets fetched for effects and then not
    // returned when the chain gives up would show.
    const int held = RenderTexture::TemporaryHeldCount();
    RunFrames(2);
    // Every feature is on and no shader exists, yet one error is expected over two frames: the
    // chain stops at the uber shader before it looks for the FXAA and noise ones.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    ASSERT_EQ(engine::Graphics::blits().size(), 1u);
    EXPECT_EQ(engine::Graphics::blits()[0].material, nullptr);
    EXPECT_EQ(engine::Graphics::blits()[0].destination, nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), held);
}

TEST_F(PostProcessingTest, ToneAndColourUniformsFollowTheFieldsEveryFrame) {
    P* chain = MakeChain();
    chain->ToneMapToggle = true;
    chain->ColorPaletteToggle = true;
    chain->Hue = 190;
    RunFrames(1);
    PostProcessToneMapper reference;
    // These numbers are the values the chain's tone fields start with. The first is the toe
    // strength, which is changed further down. If a default changes in the component, this call
    // has to change with it.
    reference.CreateCurveFromUser(0.088f, 0.2f, 3.2f, 0.15f, 0.2f);
    // The shared pointer is copied out of the record, so the material can still be read after
    // ClearFrame has emptied the list.
    const auto first = Composite().material;
    EXPECT_EQ(first->GetVector("_ToneSplitParam"), reference.ToneSplitParam());
    EXPECT_EQ(first->GetVector("_ToneShoulderScaleOffset"), reference.ShoulderScaleOffset());
    EXPECT_FLOAT_EQ(first->GetFloat("_ToneToeB"), reference.ToeB());
    EXPECT_FLOAT_EQ(chain->mColorMatrix.Hue(), 180) << "the hue is clamped";
    const auto palette = first->GetMatrix("_PalletColorMatrix");
    ASSERT_TRUE(palette.has_value());

    chain->ToeStrength = 0.5f;
    engine::Graphics::ClearFrame();
    RunFrames(1);
    reference.CreateCurveFromUser(0.5f, 0.2f, 3.2f, 0.15f, 0.2f);
    const auto second = Composite().material;
    EXPECT_EQ(second->GetVector("_ToneToeScaleOffset"), reference.ToeScaleOffset()) << "rebuilt every frame";
    // Rebuilding has to start from a neutral matrix. If the hue were applied on top of last
    // frame's result, the second matrix would differ from the first.
    EXPECT_EQ(second->GetMatrix("_PalletColorMatrix"), palette) << "the same matrix though rebuilt";
    // The reference sets the hue alone, at the clamped 180, so the chain's other palette fields
    // must have no effect at their starting values.
    ColorMatrix expected;
    expected.SetHue(180);
    engine::Matrix4x4 packed;
    expected.ColorMatrix2Matrix4x4(packed);
    EXPECT_EQ(*palette, packed);
}

TEST_F(PostProcessingTest, TheOutlineStepRunsOnlyWhileTheRoleDepthBufferExists) {
    P* chain = MakeChain();
    chain->RoleOcclusionOutlineToggle = true;
    RunFrames(1);
    EXPECT_EQ(UberPasses(), std::vector<int>{3}) << "no role depth buffer yet";

    auto* depthCamera = engine::GameObject::Create("role depth")->AddComponent<Camera>();
    depthCamera->gameObject()->AddComponent<GetDepthTex>();
    // The role depth camera may render after the chain in the frame it first appears, so one frame
    // makes the buffer and the next one is measured.
    RunFrames(1);
    ASSERT_NE(GetDepthTex::DepthBufferTex(), nullptr);
    engine::Graphics::ClearFrame();
    RunFrames(1);
    const auto blits = BlitsOf(P::kUberShader);
    // The outline pass (16) runs before the composite, which reads its result as
    // _RoleOcclusionTex.
    ASSERT_EQ(UberPasses(), (std::vector<int>{16, 3}));
    EXPECT_EQ(blits[0].destination->format(), engine::RenderTextureFormat::R16);
    EXPECT_EQ(blits[0].material->GetTexture("_RoleDepthTex"), GetDepthTex::DepthTex());
    EXPECT_FLOAT_EQ(blits[0].material->GetFloat("_EdgeWidth"), 1.28f);
    EXPECT_EQ(blits[1].material->GetTexture("_RoleOcclusionTex"), blits[0].destination);
}

TEST_F(PostProcessingTest, EveryTargetGoesBackEachFrameAndDisablingEmptiesThePool) {
    P* chain = MakeChain();
    EverythingOn(*chain);
    auto* depthCamera = engine::GameObject::Create("role depth")->AddComponent<Camera>();
    depthCamera->gameObject()->AddComponent<GetDepthTex>();
    RunFrames(1);
    // The baseline is taken after the first frame, when the role depth camera has made the
    // textures it keeps. From then on a single target not returned would raise the count on the
    // next frame.
    const int held = RenderTexture::TemporaryHeldCount();
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames(1);
        ASSERT_EQ(RenderTexture::TemporaryHeldCount(), held) << frame;
        ASSERT_EQ(chain->mRenderTextureFactory->HeldCount(), 0u) << frame;
    }
    // The outline, the bloom prefilter, five down and four up passes, four depth-of-field passes
    // and the composite add up to 16. FXAA and noise use other shaders and are not counted.
    EXPECT_EQ(UberPasses().size(), 1u + 1 + 5 + 4 + 4 + 1) << "every pass ran";

    // This target is taken and deliberately not returned, as if the chain were disabled halfway
    // through a frame. Disabling must release whatever the factory still holds.
    chain->mRenderTextureFactory->Get(8, 8, 0, engine::RenderTextureFormat::ARGB32,
                                      engine::RenderTextureReadWrite::Default, engine::FilterMode::Bilinear,
                                      engine::TextureWrapMode::Clamp, "held");
    chain->SetEnabled(false);
    EXPECT_EQ(chain->mRenderTextureFactory->HeldCount(), 0u);
    EXPECT_EQ(chain->CurCamera->depthTextureMode(), engine::DepthTextureMode::None);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), held);
}

// The prefab is found relative to this source file, so the source tree must be readable at the
// path used when compiling. If the file cannot be opened the result is an empty string, which the
// caller asserts against.
std::string PostTemplate() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/render_post/post.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PostProcessingTest, TheChainComesFromATemplateWithItsFieldsAndSurvivesACopy) {
    // The other tests add the component in code; this one builds it from text, and the render
    // registration is run before the template is instantiated.
    RegisterRenderLua();
    const std::string text = PostTemplate();
    ASSERT_FALSE(text.empty());
    engine::GameObject* original = engine::ObjectTemplate("post.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    auto* chain = original->GetComponent<P>();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->PostProcessToggle);
    EXPECT_FLOAT_EQ(chain->BloomRadius, 3.5f);
    EXPECT_EQ(chain->U_kernelSize, P::KernelSize::Large);
    EXPECT_FLOAT_EQ(chain->_Dof_tarnsitionRange, 0.25f);
    // The reference must resolve to the child of this very instance, found by name under its own
    // transform.
    EXPECT_EQ(chain->DOFTransform.get(), original->transform().Find("Focus"));
    EXPECT_EQ(chain->CurCamera.get(), original->GetComponent<Camera>());
    EXPECT_EQ(chain->RadialCenter, engine::Vector2(0.25f, 0.75f));
    EXPECT_EQ(chain->RTFormat, engine::RenderTextureFormat::ARGBHalf);
    EXPECT_FALSE(chain->NoiseToggle);

    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The name is part of what Capture records, so the copy is given the original's name before
    // the two are compared.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every field and reference";
    // The copied reference has to point at the copy's own child. If it still led to the original,
    // moving one object's focus would change the other's picture.
    EXPECT_EQ(copy->GetComponent<P>()->DOFTransform.get(), copy->transform().Find("Focus"));
}

}  // namespace
}  // namespace Qolibs

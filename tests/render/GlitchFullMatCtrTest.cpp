// The glitch parameters written to every target each frame (images through the material they
// render with, then the materials), the texture placement and bar range, and the lists' refusal of
// an item they hold already.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Image.h"
#include "render/GlitchFullMatCtr.h"

namespace Qolibs {
namespace {

using engine::GameObject;

class GlitchFullMatCtrTest : public engine::testing::SceneFixture {
protected:
    // Returns a separate material on each call, all under one shader name, so a property found on
    // one of them was written to that one.
    static std::shared_ptr<engine::Material> Made() {
        return std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Fx/Glitch"));
    }
};

TEST_F(GlitchFullMatCtrTest, EveryTargetGetsEveryParameterEachFrame) {
    auto* controller = GameObject::Create("glitch")->AddComponent<GlitchFullMatCtr>();
    auto* image = GameObject::Create("image")->AddComponent<engine::Image>();
    const auto shown = Made();
    image->SetMaterial(shown);
    const auto plain = Made();
    controller->AddToTargetImgs(image);
    controller->AddToTargetMats(plain);
    // Six fields are set here. The other expected values in the table, such as 0.5 for
    // _amount_Jitter and 0.19 for _rgbSplit_Intensity, are the component's defaults.
    controller->m_speed_Jitter = 3;
    controller->m_MainTex_Tiling = {2, 3};
    controller->m_MainTex_Offset = {0.25f, -0.5f};
    // The height is applied to both sides of the centre: 0.4 - 0.1 = 0.3 and 0.4 + 0.1 = 0.5, so
    // the bar spans twice m_barHeight.
    controller->m_barPos_CenterY = 0.4f;
    controller->m_barHeight = 0.1f;
    controller->m_time_Jitter = 7;
    RunFrames(1);

    for (const auto& material : {shown, plain}) {
        const struct {
            const char* name;
            float value;
        } floats[] = {{"_speed_Jitter", 3},     {"_amount_Jitter", 0.5f},       {"_amount_y_Jitter", 0.5f},
                      {"_offset_Jitter", 0.2f}, {"_seed_Jitter", 0},            {"_rgbSplit_Intensity", 0.19f},
                      {"_barPos_Min", 0.3f},    {"_barPos_Max", 0.5f},          {"_time_Jitter", 7},
                      {"_distance_Jitter", 0},  {"_angle_Jitter", 0}};
        for (const auto& f : floats) {
            // Several rows expect 0, so the property's existence is checked as well as its value.
            EXPECT_TRUE(material->HasProperty(f.name)) << f.name;
            EXPECT_FLOAT_EQ(material->GetFloat(f.name), f.value) << f.name;
        }
        // One vector carries both: tiling in x and y, offset in z and w.
        EXPECT_EQ(material->GetVector("_MainTex_ST"), (engine::Vector4{2, 3, 0.25f, -0.5f}));
    }
    const auto writes = plain->writeCount();
    RunFrames(1);
    // Eleven floats and the one vector make twelve. Nothing changed between the two frames, so the
    // writes do not depend on a changed value.
    EXPECT_EQ(plain->writeCount(), writes + 12) << "all twelve again the next frame";
}

TEST_F(GlitchFullMatCtrTest, ListsHoldEachItemOnceAndSkipWhatIsGone) {
    auto* controller = GameObject::Create("glitch")->AddComponent<GlitchFullMatCtr>();
    const auto material = Made();
    auto* image = GameObject::Create("image")->AddComponent<engine::Image>();
    image->SetMaterial(Made());
    // The second round offers the same two items again and has to leave both lists as they were.
    for (int i = 0; i < 2; ++i) {
        controller->AddToTargetMats(material);
        controller->AddToTargetImgs(image);
    }
    controller->AddToTargetMats(nullptr);
    controller->AddToTargetImgs(nullptr);
    // Same shader but another object, so it is accepted: items are told apart by identity. The
    // material list ends at two, which also shows that the null was refused.
    controller->AddToTargetMats(Made());
    EXPECT_EQ(controller->AllTargetMats().size(), 2u);
    ASSERT_EQ(controller->AllTargetImgs().size(), 1u);
    EXPECT_EQ(controller->AllTargetImgs()[0].get(), image);

    // Pushed straight into the field, past the null check of AddToTargetMats, so the per-frame
    // loop itself has to cope with an empty entry.
    controller->m_AllTargetMats.push_back(nullptr);
    engine::Object::DestroyImmediate(image->gameObject());
    // Index 1 is the second material added. The list still holds it after Destroy, which is why it
    // can be asked for its properties below.
    controller->AllTargetMats()[1]->Destroy();
    // No frame has run before this one, so the destroyed material has had no earlier write that
    // could hide a missing skip.
    RunFrames(1);
    EXPECT_TRUE(material->HasProperty("_barPos_Max")) << "the live ones still refreshed";
    EXPECT_FALSE(controller->AllTargetMats()[1]->HasProperty("_barPos_Max")) << "a destroyed material is skipped";
}

}  // namespace
}  // namespace Qolibs

// The radar chart and the mesh effects as the scripts reach them: every public member by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/lua/wrap_ui.h"
#include "ui/mesh/CylinderComponent.h"
#include "ui/mesh/OutlineComponent.h"
#include "ui/mesh/RadarProperty.h"
#include "ui/mesh/TextSpacing.h"

namespace Qolibs {
namespace {

class MeshEffectsLuaTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The value classes as far as these scripts build them; the engine's math registration
        // gives them in full.
        engine::LuaRegistry::Instance().Class<engine::Vector2>("Engine.Vector2").Constructor<float, float>();
        engine::LuaRegistry::Instance()
            .Class<engine::Color>("Engine.Color")
            .Constructor<float, float, float, float>()
            .Property("r", [](engine::Color* c) { return c->r; })
            .Property("a", [](engine::Color* c) { return c->a; });
        RegisterUiLua();
        // The shader has to be known by name before an outline component is added, because the
        // component looks it up then. TearDown empties the registry again.
        engine::Shader::RegisterNamed(OutlineComponent::kShaderName);
        engine::Screen::SetSize(1920, 1080);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        object = engine::GameObject::Create("Widget");
        object->transform().SetParent(&canvas->transform());
        object->AddComponent<engine::RectTransform>();
        env = std::make_unique<engine::LuaEnv>();
    }
    void TearDown() override {
        // The environment goes before the scene, since the references it owns point at components
        // that the scene's teardown takes away.
        env.reset();
        SceneFixture::TearDown();
        engine::Shader::ResetRegistry();
    }
    // The environment owns the reference object, not the component. The component stays with its
    // game object, and scripts reach it under the given global name.
    template <class T>
    void Expose(const char* name, T* component) {
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaComponentRef<T>>(component)));
    }
    // An empty result means that the chunk ran without a script error. Only LuaException is
    // caught, so any other exception fails the test.
    std::string ErrorOf(const std::string& chunk) {
        try {
            env->DoString(chunk, "test");
        } catch (const engine::LuaException& e) {
            return e.message();
        }
        return "";
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* object = nullptr;
    std::unique_ptr<engine::LuaEnv> env;
};

TEST_F(MeshEffectsLuaTest, SetDataFromAScriptShowsAtTheNextRedraw) {
    auto* radar = object->AddComponent<RadarProperty>();
    Expose("radar", radar);
    // SetData only stores the values, so the script must also mark the vertices dirty. Five sides
    // at one triangle each give the 15 vertices below.
    env->DoString("radar:SetData(5, Engine.Vector2(40, 40), '1|2|3|4|5') radar:SetVerticesDirty()", "set");
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(radar->canvasRenderer().mesh().vertices.size(), 15u);
    EXPECT_EQ(radar->Sum, 5u);
    EXPECT_EQ(radar->Sizes, (engine::Vector2{40, 40}));

    // The bad piece is found before anything is stored: Sum stays 5 although 6 was passed, and the
    // old values remain complete.
    const std::string error = ErrorOf("radar:SetData(6, Engine.Vector2(1, 1), '1|two|3')");
    EXPECT_NE(error.find("\"two\" is not a 32-bit integer"), std::string::npos) << error;
    EXPECT_EQ(radar->CurrValue, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(radar->Sum, 5u);
}

TEST_F(MeshEffectsLuaTest, SideAndRingCountsFromAScriptAreBoundedOrRefused) {
    auto* radar = object->AddComponent<RadarProperty>();
    radar->IsDrawLine = true;
    Expose("radar", radar);
    struct Case {
        const char* count;
        // The sides and rings drawn, or 0 when the script's count is refused.
        std::size_t sides;
        std::size_t rings;
    };
    // Zero is accepted and raised to 3 sides and 1 ring, and the largest 32-bit value is cut to 20
    // sides and kMaxRings. Negative, tiny fractional, NaN and infinite values are refused, as is 1
    // << 40, which does not fit into 32 bits.
    const Case cases[] = {
        {"0", 3, 1},          {"-1", 0, 0},         {"1e-20", 0, 0}, {"0/0", 0, 0},
        {"math.huge", 0, 0},  {"0xFFFFFFFF", 20, RadarProperty::kMaxRings}, {"1 << 40", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Both counts are set afresh for each case, because an accepted count from the case before
        // would otherwise still be there and hide whether a refusal changed anything.
        radar->Sum = 6;
        radar->LineSum = 2;
        for (const char* field : {"Sum", "LineSum"}) {
            const std::string error = ErrorOf(std::string("radar.") + field + " = " + c.count);
            EXPECT_EQ(error.empty(), c.sides > 0) << field << ": " << error;
        }
        radar->SetVerticesDirty();
        engine::Canvas::ForceUpdateCanvases();
        // A refused assignment must leave 6 sides and 2 rings, which gives 6 * 3 + 6 * 2 * 6 = 90
        // vertices. For "0" the chart has 3 * 3 + 3 * 1 * 6 = 27.
        const std::size_t sides = c.sides > 0 ? c.sides : 6;
        const std::size_t rings = c.sides > 0 ? c.rings : 2;
        // The background and every ring: one triangle a side for the first, two for each ring.
        EXPECT_EQ(radar->canvasRenderer().mesh().vertices.size(), sides * 3 + sides * rings * 6);
    }
}

TEST_F(MeshEffectsLuaTest, EveryPublicMemberIsReachedByName) {
    auto* text = object->AddComponent<engine::Text>();
    // The radar chart is drawn through a canvas renderer of its own, so it gets a separate object.
    // The three effects share the object of the text that they modify.
    Expose("radar", engine::GameObject::Create("Radar")->AddComponent<RadarProperty>());
    Expose("outline", object->AddComponent<OutlineComponent>());
    Expose("cylinder", object->AddComponent<CylinderComponent>());
    Expose("spacing", object->AddComponent<TextSpacing>());
    // A failed assert raises a script error, which leaves DoString as an exception and fails the
    // test. The alpha of 0.5 reads back as 128 / 255 because the chart keeps its colours in bytes:
    // 0.5 * 255 = 127.5, rounded to 128.
    env->DoString(R"(
        radar.Sum = 4; assert(radar.Sum == 4)
        radar.IsShowBg = false; assert(radar.IsShowBg == false)
        radar.Sizes = Engine.Vector2(3, 4)
        radar.TypeProperty = Qolibs.PropertyAndLine.LineOnTop; assert(radar.TypeProperty == 0)
        radar.IsProperty = true; assert(radar.IsProperty)
        radar.PropertyColor = Engine.Color(1, 0, 0, 1); assert(radar.PropertyColor.r == 1)
        radar.MaxValues = 20; assert(radar.MaxValues == 20)
        radar.CurrValue = {1, 2}; assert(#radar.CurrValue == 2 and radar.CurrValue[2] == 2)
        radar.IsDrawLine = true; assert(radar.IsDrawLine)
        radar.LineColor = Engine.Color(0, 0, 0, 0.5); assert(math.abs(radar.LineColor.a - 128 / 255) < 1e-6)
        radar.LineSize = 1.5; assert(radar.LineSize == 1.5)
        radar.LineSum = 3; assert(radar.LineSum == 3)
        radar:SetAllDirty()

        outline.OutlineColor = Engine.Color(0, 1, 0, 1); assert(outline.OutlineColor.r == 0)
        outline.OutlineWidth = 2; assert(outline.OutlineWidth == 2)
        assert(outline.m_IsImg == false)
        outline.InCline = 3; assert(outline.InCline == 3)
        outline.GlowIntensity = 2; assert(outline.GlowIntensity == 2)
        assert(outline.canvasInit)
        outline:SetShader() outline:SetShaderChannels() outline:SetParams() outline:Refresh()

        cylinder.Speed = 45; assert(cylinder.Speed == 45)
        cylinder.Radius = 80; assert(cylinder.Radius == 80)
        spacing.m_spacingX = 5; assert(spacing.m_spacingX == 5)
        spacing.m_spacingY = 4; assert(spacing.m_spacingY == 4)
    )",
                  "members");
    // The script's SetParams call must have carried the values to the text's material; the asserts
    // above only show that the fields took them.
    EXPECT_EQ(text->material()->GetFloat("_OutlineWidth"), 2);
    EXPECT_EQ(text->material()->GetFloat("_GlowIntensity"), 2);
}

}  // namespace
}  // namespace Qolibs

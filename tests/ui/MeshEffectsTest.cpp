// The radar chart's mesh and the mesh effects (outline, cylinder, letter spacing), read from the
// vertices the canvas update hands the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/lua/wrap_ui.h"
#include "ui/mesh/CylinderComponent.h"
#include "ui/mesh/OutlineComponent.h"
#include "ui/mesh/RadarProperty.h"
#include "ui/mesh/TextSpacing.h"

namespace Qolibs {
namespace {

using engine::Canvas;
using engine::Color32;
using engine::GameObject;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;
using Stream = std::vector<UIVertex>;

// Corners go through sine and cosine in double and are then narrowed to float, so positions are
// compared with a tolerance and not for equality.
constexpr float kNear = 1e-3f;

// Corner i of n at radii r: clockwise from straight up.
Vector3 Corner(int i, int n, Vector2 r) {
    // Sine gives x and cosine gives y, which puts corner 0 at the top and the next ones to its
    // right. With n = 4, corner 1 is (r.x, 0).
    const double angle = 2 * std::numbers::pi * i / n;
    return {r.x * static_cast<float>(std::sin(angle)), r.y * static_cast<float>(std::cos(angle)), 0};
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

class MeshEffectsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The shader registry is global, so names that a test registered are removed. Tests such
        // as the one without the outline shader depend on starting with an empty one.
        engine::Shader::ResetRegistry();
    }

    GameObject* Element(const char* name, Vector2 size = {400, 200}) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&canvas->transform());
        object->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return object;
    }
    engine::Text* Label(const std::string& content) {
        auto* text = Element("Label")->AddComponent<engine::Text>();
        text->SetFontSize(30);
        text->SetText(content);
        return text;
    }
    // The forced update rebuilds what is marked dirty, and the helper then expands the mesh into
    // three vertices for each triangle. A field changed without a dirty mark therefore still gives
    // the old stream.
    static Stream Drawn(engine::Graphic& graphic) {
        engine::Canvas::ForceUpdateCanvases();
        Stream stream;
        engine::VertexHelper(graphic.canvasRenderer().mesh()).GetUIVertexStream(stream);
        return stream;
    }

    Canvas* canvas = nullptr;
};

// --- radar chart

TEST_F(MeshEffectsTest, ARadarChartHasThreeToTwentyCornersClockwiseFromTheTop) {
    // Requested counts and the corners drawn for them: 2 is raised to 3, 6 is kept and 25 is cut
    // to 20. The bounded count is also written back to Sum.
    for (const auto& [sum, drawn] : {std::pair{2u, 3u}, {6u, 6u}, {25u, 20u}}) {
        SCOPED_TRACE(sum);
        auto* radar = Element("Radar")->AddComponent<RadarProperty>();
        radar->Sum = sum;
        radar->SetColor({0.5f, 1, 0, 1});
        const Stream stream = Drawn(*radar);
        EXPECT_EQ(radar->Sum, drawn);
        ASSERT_EQ(stream.size(), 3 * drawn);
        // Triangle i runs from corner i through the centre to the next corner. The remainder joins
        // the last triangle to corner 0, so six corners close with the edge from 5 to 0.
        for (unsigned i = 0; i < drawn; ++i) {
            ExpectNear(stream[3 * i].position, Corner(i, drawn, {50, 50}), "corner");
            EXPECT_EQ(stream[3 * i + 1].position, Vector3{});
            ExpectNear(stream[3 * i + 2].position, Corner((i + 1) % drawn, drawn, {50, 50}), "next corner");
        }
        // 0.5 * 255 rounds half to even; the chart's vertices carry nothing but position and colour.
        EXPECT_EQ(stream[0].color, (Color32{128, 255, 0, 255}));
        EXPECT_EQ(stream[0].uv0, engine::Vector4{});
        EXPECT_EQ(stream[0].normal, Vector3{});
        GameObject::DestroyImmediate(radar->gameObject());
    }
}

TEST_F(MeshEffectsTest, ValuesReachTheirShareOfEachCorner) {
    const struct {
        const char* name;
        std::vector<float> values;
        float max;
        // The expected fraction of the corner's radius, value / max: 5 of 10 lies halfway out.
        // With a maximum of 0 there is nothing to divide by, and the points stay at the centre.
        std::vector<float> shares;
    } cases[] = {
        {"every other corner", {10, 5, 10, 5, 10, 5}, 10, {1, 0.5f, 1, 0.5f, 1, 0.5f}},
        {"missing values count as 0", {10, 5}, 10, {1, 0.5f, 0, 0, 0, 0}},
        {"a maximum of 0 keeps them at the centre", {10, 5, 10, 5, 10, 5}, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh chart for every case needs no dirty mark, since its first draw already sees the
        // fields set here.
        auto* radar = Element("Radar")->AddComponent<RadarProperty>();
        radar->IsShowBg = false;
        radar->IsProperty = true;
        radar->CurrValue = c.values;
        radar->MaxValues = c.max;
        const Stream stream = Drawn(*radar);
        ASSERT_EQ(stream.size(), 18u);
        for (int i = 0; i < 6; ++i) {
            ExpectNear(stream[3 * i].position, Corner(i, 6, {50, 50}) * c.shares[i], "value " + std::to_string(i));
            ExpectNear(stream[3 * i + 2].position, Corner((i + 1) % 6, 6, {50, 50}) * c.shares[(i + 1) % 6], "next");
            EXPECT_EQ(stream[3 * i].color, (Color32{0, 0, 255, 255}));
        }
        GameObject::DestroyImmediate(radar->gameObject());
    }
}

TEST_F(MeshEffectsTest, RingsAreEvenlySpacedAndThickInwards) {
    auto* radar = Element("Radar")->AddComponent<RadarProperty>();
    radar->IsShowBg = false;
    radar->IsDrawLine = true;
    radar->Sizes = {60, 60};
    radar->LineSize = 2;
    radar->LineSum = 3;
    const Stream stream = Drawn(*radar);
    // 3 rings of 6 sides, each side a quad of 2 triangles with 3 vertices, make 108.
    ASSERT_EQ(stream.size(), 3u * 6 * 2 * 3);
    for (int ring = 0; ring < 3; ++ring) {
        // A radius of 60 split over 3 rings puts the outer edges at 20, 40 and 60. The line size
        // of 2 is taken off inwards, so the inner edges lie at 18, 38 and 58.
        const float outer = 20.0f * static_cast<float>(ring + 1);
        for (int side = 0; side < 6; ++side) {
            // Sides are stored ring by ring with six vertices each, so ring 1, side 2 starts at (6
            // + 2) * 6 = 48.
            const UIVertex* v = &stream[(ring * 6 + side) * 6];
            const int next = (side + 1) % 6;
            const std::string at = "ring " + std::to_string(ring) + " side " + std::to_string(side);
            // The first triangle is outer, inner, next outer, and the second is inner, next outer,
            // next inner. They share the diagonal, and together they cover the side without a gap.
            ExpectNear(v[0].position, Corner(side, 6, {outer, outer}), at);
            ExpectNear(v[1].position, Corner(side, 6, {outer - 2, outer - 2}), at);
            ExpectNear(v[2].position, Corner(next, 6, {outer, outer}), at);
            ExpectNear(v[3].position, Corner(side, 6, {outer - 2, outer - 2}), at);
            ExpectNear(v[4].position, Corner(next, 6, {outer, outer}), at);
            ExpectNear(v[5].position, Corner(next, 6, {outer - 2, outer - 2}), at);
            EXPECT_EQ(v[0].color, (Color32{0, 0, 0, 255}));
        }
    }
    // One ring at the chart's radii when fewer than two are asked for.
    radar->LineSum = 1;
    // The chart was already drawn with three rings, so the new count has no effect until the
    // vertices are marked dirty.
    radar->SetVerticesDirty();
    const Stream single = Drawn(*radar);
    ASSERT_EQ(single.size(), 36u);
    ExpectNear(single[0].position, {0, 60, 0}, "single ring");
}

TEST_F(MeshEffectsTest, EverySideAndRingCountBuildsABoundedChart) {
    struct Case {
        std::uint32_t sides;
        std::uint32_t rings;
        std::uint32_t drawnSides;
        std::uint32_t drawnRings;
    };
    constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();
    // Sides are bounded to 3 through 20 and rings to 1 through 100, with the values next to each
    // limit included. The largest chart has 20 * 100 * 6 = 12000 vertices; at kMost the bounds
    // must be applied before any vertex count is worked out.
    const Case cases[] = {
        {0, 0, 3, 1}, {1, 1, 3, 1}, {3, 2, 3, 2}, {20, 100, 20, 100}, {21, 101, 20, 100}, {kMost, kMost, 20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sides) + " sides, " + std::to_string(c.rings) + " rings");
        auto* radar = Element("Radar")->AddComponent<RadarProperty>();
        radar->IsShowBg = false;
        radar->IsDrawLine = true;
        radar->Sum = c.sides;
        radar->LineSum = c.rings;
        EXPECT_EQ(Drawn(*radar).size(), c.drawnSides * c.drawnRings * 6);
        EXPECT_EQ(radar->Sum, c.drawnSides);
        GameObject::DestroyImmediate(radar->gameObject());
    }
}

TEST_F(MeshEffectsTest, TheLayerOnTopIsDrawnLast) {
    const Color32 value{0, 0, 255, 255};
    const Color32 ring{0, 0, 0, 255};
    // The value area takes 6 * 3 = 18 vertices and a single ring 6 * 6 = 36. Since the stream is
    // drawn in order, the colour of its last vertex names the layer on top. An order outside the
    // enumeration draws neither layer.
    const struct {
        PropertyAndLine order;
        std::size_t vertices;
        Color32 first;
        Color32 last;
    } cases[] = {
        {PropertyAndLine::PropertyOnTop, 18 + 36, ring, value},
        {PropertyAndLine::LineOnTop, 18 + 36, value, ring},
        {static_cast<PropertyAndLine>(7), 0, {}, {}},
    };
    for (const auto& c : cases) {
        auto* radar = Element("Radar")->AddComponent<RadarProperty>();
        radar->IsShowBg = false;
        radar->IsProperty = radar->IsDrawLine = true;
        radar->TypeProperty = c.order;
        const Stream stream = Drawn(*radar);
        ASSERT_EQ(stream.size(), c.vertices);
        // front() and back() are undefined on an empty vector, and the case with the unknown order
        // gives one.
        if (!stream.empty()) {
            EXPECT_EQ(stream.front().color, c.first);
            EXPECT_EQ(stream.back().color, c.last);
        }
        GameObject::DestroyImmediate(radar->gameObject());
    }
}

TEST_F(MeshEffectsTest, SetDataTakesIntegersAndWaitsForTheNextRebuild) {
    auto* radar = Element("Radar")->AddComponent<RadarProperty>();
    // This draw builds the default chart of six sides, whose 18 vertices must still be there after
    // SetData, because storing the data does not ask for a rebuild.
    Drawn(*radar);
    // Leading blanks and an explicit sign are accepted in a piece, so " 2" gives 2, "+3" gives 3
    // and "-4" stays negative.
    radar->SetData(5, {40, 40}, "1| 2|+3|-4|5");
    EXPECT_EQ(radar->CurrValue, (std::vector<float>{1, 2, 3, -4, 5}));
    EXPECT_EQ(Drawn(*radar).size(), 18u) << "no rebuild was asked for";
    radar->SetVerticesDirty();
    const Stream stream = Drawn(*radar);
    ASSERT_EQ(stream.size(), 15u);
    ExpectNear(stream[3].position, Corner(1, 5, {40, 40}), "second corner");

    // Letters, an empty piece and a fraction are refused, and so is 2147483648, one more than a
    // signed 32-bit integer holds. The stored values must survive each refusal, so parsing has to
    // finish before they are replaced.
    for (const char* bad : {"1|x", "1||2", "", "1.5", "2147483648"}) {
        EXPECT_THROW(radar->SetData(6, {50, 50}, bad), std::invalid_argument) << bad;
        EXPECT_EQ(radar->CurrValue, (std::vector<float>{1, 2, 3, -4, 5})) << bad;
    }
}

// --- outline

class OutlineTest : public MeshEffectsTest {
protected:
    void SetUp() override {
        MeshEffectsTest::SetUp();
        // Adding the component looks the shader up by name, so it is registered before any test
        // body runs. The base fixture leaves it out, which one test there relies on.
        engine::Shader::RegisterNamed(OutlineComponent::kShaderName);
    }
};

// Whether the triangle's three vertices all belong to a drawn glyph.
bool IsGlyph(const UIVertex* v) { return v[0].position != v[1].position; }

TEST_F(OutlineTest, EveryGlyphGrowsByTheWidthAndKeepsItsTextureRectangle) {
    engine::Text* text = Label("ab c");
    // The plain vertices are taken before the component exists, as the baseline for comparing
    // vertex by vertex. This works because the outline moves vertices without adding any.
    const Stream plain = Drawn(*text);
    auto* outline = text->gameObject()->AddComponent<OutlineComponent>();
    outline->OutlineWidth = 2;
    outline->Refresh();
    const Stream grown = Drawn(*text);
    ASSERT_EQ(grown.size(), plain.size());

    for (std::size_t t = 0; t < plain.size(); t += 3) {
        const UIVertex* before = &plain[t];
        // A space has a quad without extent. Scaling the texture step by its width or height would
        // divide by zero, so its coordinates must come through unchanged.
        if (!IsGlyph(before)) {
            // The space's empty quad: no edge to scale its texture by.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(grown[t + k].uv0, before[k].uv0);
            continue;
        }
        // With a braced list std::minmax returns copies, so these bounds do not refer to
        // temporaries.
        const auto [x0, x1] = std::minmax({before[0].position.x, before[1].position.x, before[2].position.x});
        const auto [y0, y1] = std::minmax({before[0].position.y, before[1].position.y, before[2].position.y});
        const auto [u0, u1] = std::minmax({before[0].uv0.x, before[1].uv0.x, before[2].uv0.x});
        const auto [v0, v1] = std::minmax({before[0].uv0.y, before[1].uv0.y, before[2].uv0.y});
        for (int k = 0; k < 3; ++k) {
            const UIVertex& was = before[k];
            const UIVertex& now = grown[t + k];
            // Vertices on the right or top edge move by +2 and the others by -2, so each quad
            // grows by 4 in width and in height around its centre.
            const float dx = was.position.x == x1 ? 2.0f : -2.0f;
            const float dy = was.position.y == y1 ? 2.0f : -2.0f;
            EXPECT_FLOAT_EQ(now.position.x, was.position.x + dx);
            EXPECT_FLOAT_EQ(now.position.y, was.position.y + dy);
            // The texture coordinate moves in proportion to the position. On a glyph 20 wide with
            // a texture span of 0.1, a shift of 2 moves it by 2 * 0.1 / 20 = 0.01, so the letter
            // keeps its size inside the larger quad.
            EXPECT_NEAR(now.uv0.x, was.uv0.x + dx * (u1 - u0) / (x1 - x0), 1e-6);
            EXPECT_NEAR(now.uv0.y, was.uv0.y + dy * (v1 - v0) / (y1 - y0), 1e-6);
            // The glyph's own texture rectangle travels with every vertex, lower corner in uv1 and
            // upper corner in uv2, because the grown uv0 now reaches beyond it.
            EXPECT_EQ(now.uv1, (engine::Vector4{u0, v0, 0, 0}));
            EXPECT_EQ(now.uv2, (engine::Vector4{u1, v1, 0, 0}));
        }
    }
}

TEST_F(OutlineTest, InClineShearsTextsAndImagesOppositeWays) {
    const struct {
        const char* name;
        bool image;
        float top;
        float bottom;
    } cases[] = {{"text", false, 3, -3}, {"image", true, -3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Graphic* graphic = nullptr;
        if (c.image)
            graphic = Element("Image")->AddComponent<engine::Image>();
        else
            graphic = Label("ab");
        const Stream plain = Drawn(*graphic);
        auto* outline = graphic->gameObject()->AddComponent<OutlineComponent>();
        outline->InCline = 3;
        outline->Refresh();
        const Stream sheared = Drawn(*graphic);
        ASSERT_EQ(sheared.size(), plain.size());
        for (std::size_t t = 0; t < plain.size(); t += 3) {
            if (!IsGlyph(&plain[t])) continue;
            // Both triangles of a quad touch its top and bottom edge, so the highest of three
            // vertices is enough to find the top. For a text with InCline 3 the top moves to +3
            // and the bottom to -3; for an image the signs swap.
            const float top = std::max({plain[t].position.y, plain[t + 1].position.y, plain[t + 2].position.y});
            for (std::size_t k = t; k < t + 3; ++k) {
                const float moved = sheared[k].position.x - plain[k].position.x;
                EXPECT_FLOAT_EQ(moved, plain[k].position.y == top ? c.top : c.bottom) << "vertex " << k;
                EXPECT_EQ(sheared[k].position.y, plain[k].position.y);
            }
        }
        GameObject::DestroyImmediate(graphic->gameObject());
    }
}

TEST_F(OutlineTest, ParamsGoToTheOutlineMaterialOfEachComponent) {
    engine::Text* text = Label("a");
    auto* outline = text->gameObject()->AddComponent<OutlineComponent>();
    EXPECT_FALSE(outline->m_IsImg);
    outline->OutlineColor = {1, 0, 0, 1};
    outline->OutlineWidth = 3;
    outline->GlowIntensity = 2.5f;
    // SetParams writes to the graphic's material at once. The canvas renderer receives a material
    // only with the next canvas update, hence the null check further down.
    outline->SetParams();
    const auto material = text->material();
    ASSERT_EQ(material->shader()->shaderName(), OutlineComponent::kShaderName);
    EXPECT_EQ(material->GetColor("_OutlineColor"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 3);
    EXPECT_EQ(material->GetFloat("_ItalicImg"), 0);
    EXPECT_EQ(material->GetFloat("_GlowIntensity"), 2.5f);
    EXPECT_EQ(text->canvasRenderer().material(), nullptr) << "nothing drawn yet";
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->canvasRenderer().material()->shader(), material->shader());

    auto* image = Element("Image")->AddComponent<engine::Image>();
    auto* imageOutline = image->gameObject()->AddComponent<OutlineComponent>();
    EXPECT_TRUE(imageOutline->m_IsImg);
    // Nothing has called SetParams on this outline, so adding the component alone must already
    // have set up the material and marked it as an image.
    EXPECT_EQ(image->material()->GetFloat("_ItalicImg"), 1);
    EXPECT_NE(image->material(), material) << "one material per component";
    // Graphics without a material of their own share the default one. Writing outline values into
    // it would reach all of them, so it must not have gained the property.
    EXPECT_FALSE(engine::Graphic::defaultGraphicMaterial()->HasProperty("_OutlineWidth"));

    // A graphic already on the outline shader keeps its material.
    auto again = image->material();
    imageOutline->SetShader();
    EXPECT_EQ(image->material(), again);
}

TEST_F(MeshEffectsTest, WithoutTheOutlineShaderTheGraphicKeepsItsMaterial) {
    engine::Text* text = Label("a");
    auto own = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUIDefault));
    text->SetMaterial(own);
    // The recorder has to exist before the component is added, because the missing shader is
    // reported during that step.
    engine::testing::LogRecorder log;
    text->gameObject()->AddComponent<OutlineComponent>();
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"Shader : Vornek/UI/OutlineExShader not found"}));
    EXPECT_EQ(text->material(), own);
}

TEST_F(OutlineTest, TheExtraChannelsWaitForACanvas) {
    // A channel that is already set shows that the outline adds its two texture channels to the
    // canvas's flags and does not overwrite them.
    canvas->SetAdditionalShaderChannels(engine::ShaderChannelNormal);
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<engine::RectTransform>();
    loose->AddComponent<engine::Text>();
    auto* outline = loose->AddComponent<OutlineComponent>();
    EXPECT_FALSE(outline->canvasInit);
    // Without a canvas above it the component keeps waiting over several frames. Once the object
    // is parented, a single frame is enough for it to set the channels.
    RunFrames(2);
    EXPECT_FALSE(outline->canvasInit);

    loose->transform().SetParent(&canvas->transform());
    RunFrames(1);
    EXPECT_TRUE(outline->canvasInit);
    EXPECT_EQ(canvas->additionalShaderChannels(),
              engine::ShaderChannelNormal | engine::ShaderChannelTexCoord1 | engine::ShaderChannelTexCoord2);
}

// --- cylinder

TEST_F(MeshEffectsTest, ACylinderBendsXAroundItsRadius) {
    auto* cylinder = Element("Cylinder")->AddComponent<CylinderComponent>();
    // The x position becomes an arc length on a radius of 100, so the angle is x / 100. 157.08 is
    // a quarter turn and lands at x = 100, z = 0; 314.16 is half a turn and lands at the back, z =
    // 100. The height of 7 is kept.
    const struct {
        float x;
        Vector3 to;
    } cases[] = {{0, {0, 7, -100}}, {157.08f, {100, 7, 0}}, {-157.08f, {-100, 7, 0}}, {314.16f, {0, 7, 100}}};
    engine::VertexHelper vertices;
    for (const auto& c : cases) vertices.AddVert({c.x, 7, 0}, {}, {});
    cylinder->ModifyMesh(vertices);
    for (int i = 0; i < 4; ++i)
        ExpectNear(vertices.PopulateUIVertex(i).position, cases[i].to, std::to_string(cases[i].x));

    // The angle is x divided by the radius, so a radius of 0 has no usable result and the mesh
    // must come back untouched.
    cylinder->Radius = 0;
    const engine::UIMesh before = vertices.mesh();
    cylinder->ModifyMesh(vertices);
    EXPECT_EQ(vertices.mesh(), before) << "radius 0 leaves the mesh";
}

TEST_F(MeshEffectsTest, ACylinderTurnsSpeedDegreesASecond) {
    auto* cylinder = Element("Cylinder")->AddComponent<CylinderComponent>();
    cylinder->Speed = 30;
    RunFrames(60);  // a second of fixed-step frames
    EXPECT_NEAR(cylinder->transform().localEulerAngles().y, 30, 0.01);
    cylinder->Speed = -90;
    RunFrames(30);
    // Half a second at -90 degrees a second takes the angle from 30 to -15, which is read back as
    // 345.
    EXPECT_NEAR(cylinder->transform().localEulerAngles().y, 345, 0.01);
}

// --- letter spacing

TEST_F(MeshEffectsTest, LetterSpacingMovesEachCharacterByItsColumnAndLine) {
    engine::Text* text = Label("abc\nab");
    const Stream plain = Drawn(*text);
    auto* spacing = text->gameObject()->AddComponent<TextSpacing>();
    spacing->m_spacingX = 5;
    spacing->m_spacingY = 4;
    const Stream spaced = Drawn(*text);
    ASSERT_EQ(spaced.size(), plain.size());
    // a b c on the first line, the line feed after them; a b on the second.
    const Vector3 moves[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {0, -4, 0}, {5, -4, 0}};
    for (std::size_t c = 0; c < 6; ++c) {
        // Every character has two triangles, so character c owns the stream's vertices 6c to 6c +
        // 5.
        for (std::size_t k = 6 * c; k < 6 * c + 6; ++k) {
            EXPECT_EQ(spaced[k].position - plain[k].position, moves[c]) << "character " << c;
        }
    }

    spacing->m_spacingX = spacing->m_spacingY = 0;
    // Setting the fields does not rebuild the text, so without this mark the spaced vertices would
    // be returned again.
    text->SetVerticesDirty();
    EXPECT_EQ(Drawn(*text), plain);
}

// --- object templates

TEST_F(OutlineTest, TemplatesPlaceEachEffectWithItsFields) {
    RegisterUiLua();
    // The chart's colours are given as bytes and the outline's as fractions from 0 to 1, as the
    // two components store them. Each set of fields has to come back from Write in the same form.
    const struct {
        const char* type;
        nlohmann::json fields;
    } cases[] = {
        {"RadarProperty",
         {{"Sum", 5},
          {"IsShowBg", false},
          {"Sizes", {40, 30}},
          {"TypeProperty", 0},
          {"IsProperty", true},
          {"PropertyColor", {1, 2, 3, 4}},
          {"MaxValues", 8.0},
          {"CurrValue", {1.0, 2.0}},
          {"IsDrawLine", true},
          {"LineColor", {5, 6, 7, 8}},
          {"LineSize", 1.5},
          {"LineSum", 2}}},
        {"OutlineComponent",
         {{"OutlineColor", {0.0, 0.5, 1.0, 1.0}},
          {"OutlineWidth", 2},
          {"m_IsImg", false},
          {"InCline", 3},
          {"GlowIntensity", 1.5}}},
        {"CylinderComponent", {{"Speed", 45}, {"Radius", 80.0}}},
        {"TextSpacing", {{"m_spacingX", 2.5}, {"m_spacingY", 1.0}}},
    };
    auto& factory = engine::ComponentFactory::Instance();
    engine::Text* outlined = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        engine::Text* text = Label("a");
        if (std::string(c.type) == "OutlineComponent") outlined = text;
        ASSERT_TRUE(factory.Add(*text->gameObject(), c.type, c.fields));
        // The component just added is taken from the end of the list, so this relies on components
        // being listed in the order they were added.
        const auto components = text->gameObject()->GetComponents<engine::Component>();
        const auto written = factory.Write(*components.back());
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ((*written)["type"], c.type);
        // Only the keys given in the case are compared, and numbers compare by value in this JSON
        // library, so a 2 matches a field written back as 2.0.
        for (const auto& [key, value] : c.fields.items()) EXPECT_EQ((*written)["fields"][key], value) << key;
    }
    // The template's outline values reach the material.
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(outlined->material()->GetFloat("_OutlineWidth"), 2);
}

}  // namespace
}  // namespace Qolibs

// A text as a graphic: its mesh from the layout at the canvas's scale, its preferred sizes, and
// its rebuilds.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/font/FontRegistry.h"
#include "engine/font/FreeTypeProbe.h"
#include "engine/font/Utf8.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

constexpr int kSize = 30;
constexpr float kScale = 2;

// Counts the mesh builds of its graphic.
class BuildCounter final : public MonoBehaviour, public IMeshModifier {
public:
    int builds = 0;
    void ModifyMesh(VertexHelper&) override { ++builds; }
};

class TextTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetScaleFactor(kScale);
        GameObject* label = GameObject::Create("Label");
        label->transform().SetParent(&canvas->transform());
        label->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        text = label->AddComponent<Text>();
        text->SetFontSize(kSize);
    }

    const UIMesh& Update() {
        Canvas::ForceUpdateCanvases();
        return text->canvasRenderer().mesh();
    }
    // Pixels at the canvas's scale back in units.
    float Advances(std::u16string_view units) {
        float width = 0;
        for (char16_t c : units)
            width += static_cast<float>(mRegular.Char(c, static_cast<int>(kSize * kScale)).advance);
        return width / kScale;
    }
    float LineHeight() {
        const auto [ascent, descent] = mRegular.Lines(static_cast<int>(kSize * kScale));
        return static_cast<float>(ascent - descent) / kScale;
    }

    Canvas* canvas = nullptr;
    Text* text = nullptr;
    FreeTypeProbe mRegular{FontRegistry::DejaVuSans().regular};
};

TEST_F(TextTest, TheMeshIsTheLayoutAtTheCanvasScaleInUnitsTwoTrianglesPerUnit) {
    const std::string markup = "a b<b>c</b><quad size=30 width=2 />";
    text->SetText(markup);
    const UIMesh& mesh = Update();

    const std::u16string units = Utf16FromUtf8(markup);
    TextGenerator oracle;
    ASSERT_TRUE(oracle.Populate(units, text->GetGenerationSettings({400, 400})));
    EXPECT_EQ(text->pixelsPerUnit(), kScale);
    ASSERT_EQ(oracle.verts().size(), 4 * units.size());
    ASSERT_EQ(mesh.vertices.size(), 4 * units.size());
    ASSERT_EQ(mesh.indices.size(), 6 * units.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_EQ(mesh.vertices[i].position.glm(), oracle.verts()[i].position / kScale) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].uv0.x, oracle.verts()[i].uv.x) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].uv0.y, oracle.verts()[i].uv.y) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].color, Color32::From(text->color()));
    }
    for (std::size_t q = 0; q < units.size(); ++q) {
        const std::vector<int> quad(mesh.indices.begin() + 6 * q, mesh.indices.begin() + 6 * q + 6);
        const int f = static_cast<int>(4 * q);
        EXPECT_EQ(quad, (std::vector<int>{f, f + 1, f + 2, f + 2, f + 3, f}));
    }

    // The pen after "a " and after "a b" from FreeType's own advances.
    const float left = -200;
    const auto pen = [&](std::size_t unit) { return oracle.characters()[unit].cursorPos.x / kScale; };
    EXPECT_FLOAT_EQ(pen(2) - left, Advances(u"a "));
    // Tags draw nothing: all four corners of each of their units at one point.
    for (std::size_t unit : {3u, 4u, 5u, 7u, 8u, 9u, 10u}) {
        const auto* q = &mesh.vertices[4 * unit];
        EXPECT_TRUE(q[0].position == q[1].position && q[1].position == q[2].position && q[2].position == q[3].position)
            << "unit " << unit;
    }
    // The quad's box on its first unit: 30 tall, twice as wide, in units whatever the scale.
    const std::size_t quad = markup.find("<quad");
    const auto* box = &mesh.vertices[4 * quad];
    EXPECT_FLOAT_EQ(box[1].position.x - box[0].position.x, 60);
    EXPECT_FLOAT_EQ(box[0].position.y - box[3].position.y, 30);
    for (std::size_t unit = quad + 1; unit < units.size(); ++unit) {
        EXPECT_EQ(mesh.vertices[4 * unit].position, mesh.vertices[4 * unit + 2].position) << "unit " << unit;
    }
}

TEST_F(TextTest, ColourTagsReachTheMeshRunByRun) {
    const std::string markup = "a<color=#ff000080>b</color>c<color=lime>d</color>";
    text->SetText(markup);
    const UIMesh& mesh = Update();
    ASSERT_EQ(mesh.vertices.size(), 4 * markup.size());
    const Color32 own = Color32::From(text->color());
    const struct {
        std::size_t unit;
        char letter;
        Color32 color;
    } cases[] = {{0, 'a', own}, {18, 'b', {255, 0, 0, 128}}, {27, 'c', own}, {40, 'd', {0, 255, 0, 255}}};
    for (const auto& c : cases) {
        ASSERT_EQ(markup[c.unit], c.letter);
        for (std::size_t v = 4 * c.unit; v < 4 * c.unit + 4; ++v) EXPECT_EQ(mesh.vertices[v].color, c.color) << c.letter;
    }
}

TEST_F(TextTest, WrapsAndTruncatesInTheRectangle) {
    const float line = LineHeight();
    const float word = Advances(u"aaa");
    constexpr std::size_t kOneLine = 0;
    const struct {
        const char* name;
        std::string text;
        float width;
        float lines;
        VerticalWrapMode vertical;
        std::size_t secondLine;  // the first unit on the second line; kOneLine for none
        std::size_t quads;
    } cases[] = {
        {"wraps at a space", "aaa aaa", word * 1.5f, 3, VerticalWrapMode::Truncate, 4, 7},
        {"not at a no-break space", "a a\u00A0a", Advances(u"a a\u00A0") + 1, 3, VerticalWrapMode::Truncate, 2, 5},
        {"inside an over-long word", "aaaaaa", word * 1.5f, 3, VerticalWrapMode::Truncate, 4, 6},
        {"fits on one line", "aaa aaa", word * 3, 3, VerticalWrapMode::Truncate, kOneLine, 7},
        {"truncates to whole lines", "aaa aaa", word * 1.5f, 1.5f, VerticalWrapMode::Truncate, kOneLine, 4},
        {"overflows downwards", "aaa aaa", word * 1.5f, 1.5f, VerticalWrapMode::Overflow, 4, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text->rectTransform().SetSizeDelta({c.width, c.lines * line});
        text->SetVerticalOverflow(c.vertical);
        text->SetText(c.text);
        const UIMesh& mesh = Update();
        ASSERT_EQ(mesh.vertices.size(), 4 * c.quads);
        const float top = mesh.vertices[0].position.y;
        std::size_t second = kOneLine;
        for (std::size_t unit = 1; unit < c.quads && second == kOneLine; ++unit) {
            const UIVertex* q = &mesh.vertices[4 * unit];
            if (q[0].position != q[2].position && q[0].position.y < top) second = unit;
        }
        EXPECT_EQ(second, c.secondLine);
    }
}

TEST_F(TextTest, PreferredSizesAreTheUnwrappedWidthAndTheWrappedHeight) {
    text->SetText("aaa aaa");
    EXPECT_FLOAT_EQ(text->preferredWidth(), Advances(u"aaa aaa"));
    text->rectTransform().SetSizeDelta({Advances(u"aaa a"), 10});
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * LineHeight());

    // A fitter sizes the rectangle from them, one that comes after the rectangle was laid out
    // without it too, and a fitter that left sizes it no more.
    Update();
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Update();
    EXPECT_FLOAT_EQ(text->rectTransform().rect().width, Advances(u"aaa aaa"));
    text->SetText("aaa aaa aaa");
    Update();
    EXPECT_FLOAT_EQ(text->rectTransform().rect().width, Advances(u"aaa aaa aaa"));
    Object::DestroyImmediate(fitter);
    text->SetText("aaa");
    Update();
    EXPECT_FLOAT_EQ(text->rectTransform().rect().width, Advances(u"aaa aaa aaa"));
}

TEST_F(TextTest, RebuildsOnChangesAndOnItsFontsAtlasRepack) {
    auto* counter = text->gameObject()->AddComponent<BuildCounter>();
    text->SetText("abc");
    Update();
    const int built = counter->builds;
    ASSERT_GE(built, 1);

    text->SetText("abc");
    Update();
    EXPECT_EQ(counter->builds, built) << "the same text is no change";

    text->font()->RebuildTexture();
    Update();
    EXPECT_EQ(counter->builds, built + 1);

    text->SetEnabled(false);
    text->font()->RebuildTexture();
    text->SetEnabled(true);
    Update();
    EXPECT_EQ(counter->builds, built + 2) << "enabling rebuilds once";
}

// Paints the first vertex of its graphic's mesh.
class FirstVertexPainter final : public MonoBehaviour, public IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vertices) override {
        UIVertex first = vertices.PopulateUIVertex(0);
        first.color = {1, 2, 3, 4};
        vertices.SetUIVertex(first, 0);
    }
};

// Each mesh is built in the storage of the last one: a shorter text after a longer one, or no
// text where the rectangle has no room, leaves nothing of it behind; a modifier's edits reach
// the renderer.
TEST_F(TextTest, ARebuiltMeshReplacesTheLastOneAndCarriesItsModifiersEdits) {
    text->SetText("a much longer text than the next one, over two lines or more of the label's rectangle");
    Update();
    text->gameObject()->AddComponent<FirstVertexPainter>();
    text->SetText("abc");
    const UIMesh& mesh = Update();

    ASSERT_EQ(mesh.vertices.size(), 12u);
    ASSERT_EQ(mesh.indices.size(), 18u);
    EXPECT_EQ(mesh.vertices[0].color, (Color32{1, 2, 3, 4}));
    TextGenerator oracle;
    ASSERT_TRUE(oracle.Populate(u"abc", text->GetGenerationSettings({400, 400})));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_EQ(mesh.vertices[i].position.glm(), oracle.verts()[i].position / kScale) << "vertex " << i;
        if (i > 0) {
            EXPECT_EQ(mesh.vertices[i].color, Color32::From(text->color())) << "vertex " << i;
        }
    }

    // A rectangle turned inside out draws nothing at all.
    text->rectTransform().SetSizeDelta({-10, 400});
    EXPECT_TRUE(Update().vertices.empty());
}

TEST_F(TextTest, TheVersionChangesWithTheTextAloneAndIsNoOtherTextsVersion) {
    text->SetText("one");
    const std::uint64_t first = text->textVersion();
    struct Case {
        const char* change;
        void (*apply)(Text*);
        bool newVersion;
    } cases[] = {
        {"the same text again", [](Text* t) { t->SetText("one"); }, false},
        {"another property", [](Text* t) { t->SetFontSize(kSize + 2); }, false},
        {"another text", [](Text* t) { t->SetText("two"); }, true},
        {"the first text back", [](Text* t) { t->SetText("one"); }, true},
    };
    std::uint64_t before = first;
    for (const Case& c : cases) {
        c.apply(text);
        EXPECT_EQ(text->textVersion() != before, c.newVersion) << c.change;
        // Back at a text once held, the version is still a new one: a writer that kept the old
        // number must look again.
        if (c.newVersion) {
            EXPECT_NE(text->textVersion(), first) << c.change;
        }
        before = text->textVersion();
    }
    // A text made later, at the same text or at a freed one's address, has a version no other
    // text had.
    auto* other = GameObject::Create("Other")->AddComponent<Text>();
    other->SetText("one");
    EXPECT_NE(other->textVersion(), text->textVersion());
    EXPECT_NE(other->textVersion(), first);
}

TEST_F(TextTest, TemplatesCarryTextsWithTheirFields) {
    ComponentFactory::Instance().Register<Text>("Text");
    const nlohmann::json fields{{"color", {1.0, 0.5, 0.25, 1.0}},
                                {"raycastTarget", false},
                                {"text", "<b>Start</b>"},
                                {"fontSize", 24},
                                {"fontStyle", 2},
                                {"lineSpacing", 1.5},
                                {"supportRichText", false},
                                {"alignment", 4},
                                {"horizontalOverflow", 1},
                                {"verticalOverflow", 1},
                                {"font", std::string(FontRegistry::kDefaultName)}};
    GameObject* object = GameObject::Create("Templated");
    ASSERT_TRUE(ComponentFactory::Instance().Add(*object, "Text", fields));
    auto* placed = object->GetComponent<Text>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->alignment(), TextAnchor::MiddleCenter);
    const auto written = ComponentFactory::Instance().Write(*placed);
    ASSERT_TRUE(written.has_value());
    // Every field is written, those the template left out with the text's own values.
    nlohmann::json expected = fields;
    expected["maskable"] = true;
    expected["enabled"] = true;
    EXPECT_EQ((*written)["fields"], expected);
}

}  // namespace
}  // namespace engine::testing

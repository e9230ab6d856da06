// Rich text as it is drawn and touched: emoji in the mesh, placeholders, underline strips, the
// child objects shown for inline elements through the pool, link clicks reaching Lua, and the
// shader fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/text/Utf8.h"
#include "engine/font/CharacterInfo.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "resources/pool/GOPoolMgr.h"
#include "ui/lua/wrap_ui.h"
#include "ui/richtext/RichText.h"
#include "ui/support/UiAssets.h"

namespace Qolibs {
namespace {

using Type = RichText::MatchType;

// Shared ground for the drawing tests. The usual path is to set markup with Show, compare the
// label's canvas mesh with a layout generated separately from the same output text, and run one
// further frame when the child objects matter. The two agree vertex by vertex, four to a
// character, except for the changes a test spells out.
class RichTextDrawingTest : public engine::testing::PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        // The manager is reset before the emoji table is put in place, so entries read by an
        // earlier test cannot answer for this one.
        RichTextManager::ResetInstance();
        RegisterUiLua();
        // The tests work with smile at frame 2, index 3. These numbers come back as texture
        // coordinate offsets of 20 and 30.
        assets.Text(RichTextManager::Instance()->ConfigName, "name\tframe\tindex\nsmile\t2\t3\nwink\t1\t4\n");
        assets.Sprite("ui/icon/a.png", 16, 16);
        // This template is what a nested label is made from. Erasing it from the loader is how one
        // test makes the nested label fail.
        assets.Template("RichText.prefab", R"({"name": "RichText", "rect": {"sizeDelta": [10, 10]},
            "components": [{"type": "RichText", "fields": {"fontSize": 12}}]})");
        // The two templates differ in width: 100 gives a real stretch ratio, while 0 in the flat
        // one covers the case where no ratio can be formed.
        assets.Template("ui/box.prefab", R"({"name": "box", "rect": {"sizeDelta": [100, 50]}})");
        assets.Template("ui/flat.prefab", R"({"name": "flat", "rect": {"sizeDelta": [0, 50]}})");
        pool = engine::GameObject::Create("[POOL]");
        engine::GameObject::Create("[BASE_CACHE]")->transform().SetParent(&pool->transform());
        GOPoolMgr::Instance()->Setup(&pool->transform());
        label = Label(canvas->transform(), {400, 200});
    }
    // The pool is emptied while the base fixture is still up. The manager and the shader registry
    // are reset afterwards, because both outlive a single test and the shader test leaves names
    // registered.
    void TearDown() override {
        GOPoolMgr::Instance()->ClearAll({});
        PointerFixture::TearDown();
        RichTextManager::ResetInstance();
        engine::Shader::ResetRegistry();
    }
    // With active false the object is switched off before the RichText is added, so a caller can
    // still set a material and then watch what activation does. The font size of 30 underlies the
    // numbers used elsewhere, such as the emoji drop of 30 / 10 = 3 pixels.
    static RichText* Label(engine::Transform& parent, const engine::Vector2& size, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create("label");
        object->SetActive(active);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        auto* made = object->AddComponent<RichText>();
        made->SetFontSize(30);
        return made;
    }
    // Sets the markup and runs the frame whose canvas update builds the mesh.
    void Show(const std::string& markup) {
        label->SetText(markup);
        RunFrames(1);
    }
    const std::vector<engine::UIVertex>& Mesh() const { return label->canvasRenderer().mesh().vertices; }
    // The layout of the output text as the label lays it out, in pixels.
    std::vector<engine::TextVertex> Layout() const {
        // The generator is separate from the label but takes the label's own text and settings, so
        // it gives the positions before emoji drop, collapse, canvas scale and pixel shift are
        // applied.
        engine::TextGenerator generator;
        generator.Populate(label->outputText(), label->GetGenerationSettings(label->rectTransform().rect().size()));
        return generator.verts();
    }
    engine::CharacterInfo Glyph(char32_t code, int size) const {
        // The character is requested at this size before its metrics are read, since a dynamic
        // font knows a glyph only once it has been asked for. The cast to char16_t limits this
        // helper to codes that fit in one UTF-16 unit.
        label->font()->RequestCharactersInTexture(std::u16string(1, static_cast<char16_t>(code)), size);
        engine::CharacterInfo info;
        label->font()->GetCharacterInfo(code, info, size);
        return info;
    }
    // Looks at direct children and returns the first with that name, or null. Names carry a prefix
    // for the kind of element and then its path or emoji name, as in "emoji_ui/icon/a.png".
    engine::GameObject* Child(const std::string& name) const {
        for (int i = 0; i < label->transform().childCount(); ++i) {
            engine::GameObject* child = label->transform().GetChild(i)->gameObject();
            if (child->name() == name) return child;
        }
        return nullptr;
    }
    // A screen point over a local point of the label.
    engine::Vector2 Screen(const engine::Vector2& local) const {
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, label->transform().TransformPoint({local.x, local.y, 0}));
    }

    qotest::UiAssets assets;
    engine::GameObject* pool = nullptr;
    RichText* label = nullptr;
};

TEST_F(RichTextDrawingTest, EmojiDropByATenthOfTheFontSizeBeforeScalingAndCarryTheirCell) {
    // A scale of 2 separates pixels from canvas units. The drop is taken in pixels and then
    // divided, so an emoji ends up 3 / 2 = 1.5 units lower; dropping after the division would give
    // 3.
    canvas->SetScaleFactor(2);
    Show("a<smile>b");
    const auto layout = Layout();
    const auto& mesh = Mesh();
    ASSERT_EQ(mesh.size(), layout.size());
    ASSERT_GE(mesh.size(), 8u);
    for (std::size_t v = 0; v < mesh.size(); ++v) {
        SCOPED_TRACE(v);
        // Character 0 is "a" with vertices 0 to 3, so the emoji owns vertices 4 to 7, where v / 4
        // is 1.
        const bool emoji = v / 4 == 1;
        EXPECT_FLOAT_EQ(mesh[v].position.x, layout[v].position.x / 2);
        EXPECT_FLOAT_EQ(mesh[v].position.y, (layout[v].position.y - (emoji ? 3 : 0)) / 2);
        EXPECT_FLOAT_EQ(mesh[v].uv0.x, layout[v].uv.x + (emoji ? 30 : 0));  // index 3 x 10
        EXPECT_FLOAT_EQ(mesh[v].uv0.y, layout[v].uv.y + (emoji ? 20 : 0));  // frame 2 x 10
    }
}

TEST_F(RichTextDrawingTest, OnAPixelPerfectCanvasTheWholeMeshShiftsSoItsFirstCornerIsOnAPixel) {
    canvas->SetPixelPerfect(true);
    // The fractional offset puts the label off the pixel grid; at a whole position the shift could
    // be zero and the test would show nothing.
    label->rectTransform().SetAnchoredPosition({0.3f, 0.45f});
    Show("a<smile>b");
    const auto layout = Layout();
    const auto& mesh = Mesh();
    const engine::Vector2 screen = Screen({mesh[0].position.x, mesh[0].position.y});
    EXPECT_NEAR(screen.x, std::round(screen.x), 1e-3);
    EXPECT_NEAR(screen.y, std::round(screen.y), 1e-3);
    // The shift is measured at the first corner and then expected at each vertex, emoji included,
    // so the text moves as one piece. Rounding characters one by one would change their spacing.
    const float dx = mesh[0].position.x - layout[0].position.x;
    const float dy = mesh[0].position.y - layout[0].position.y;
    // Guards against an empty pass: without a real shift the loop below would also hold for a mesh
    // that was never moved.
    EXPECT_NE(dx, 0);
    for (std::size_t v = 0; v < mesh.size(); ++v) {
        const float drop = v / 4 == 1 ? 3 : 0;
        EXPECT_NEAR(mesh[v].position.x - layout[v].position.x, dx, 1e-4) << v;
        EXPECT_NEAR(mesh[v].position.y - (layout[v].position.y - drop), dy, 1e-4) << v;
    }
}

TEST_F(RichTextDrawingTest, PlaceholdersCollapseAndGiveTheirLowerLeftCornerToTheElement) {
    Show("x<0x02|40|20=ui/icon/a.png>y");
    const auto layout = Layout();
    const auto& mesh = Mesh();
    // With its four corners on one point the placeholder has no area and paints nothing, yet it
    // keeps its four vertices, so later characters stay at their usual indices.
    for (std::size_t v = 4; v < 8; ++v) EXPECT_EQ(mesh[v].position, mesh[4].position) << v;
    EXPECT_FLOAT_EQ(mesh[4].position.y, layout[4].position.y - 3);
    // Elements are keyed by character position: "x" is 0, so the picture is 1 and its vertices
    // start at 4. Vertex 7 is the lower left corner, and the element's position takes the same 3
    // pixel drop as an emoji.
    const RichText::EmojiInfo& element = label->elements().at(1);
    EXPECT_FLOAT_EQ(element.texture.position.x, layout[7].position.x);
    EXPECT_FLOAT_EQ(element.texture.position.y, layout[7].position.y - 3);
    EXPECT_EQ(mesh[8].position.x, layout[8].position.x);  // the next character as laid out
}

TEST_F(RichTextDrawingTest, EveryVertexTakesTheColourItsCharacterIsLaidOutIn) {
    // A base colour other than white makes plain characters distinguishable from ones whose colour
    // was lost; 0.2, 0.4 and 0.6 become 51, 102 and 153 as bytes.
    label->SetColor({0.2f, 0.4f, 0.6f, 1});
    for (const char* markup : {
             "a<0x01|#ff0000|u=Go>b",
             // A colour back after another, and the same colour in two runs.
             "<color=#00ff00>x</color>y<color=#00ff00>z</color><color=#0000ff80>w</color>y",
             "<smile><color=#ff0000>r<smile></color>",
         }) {
        SCOPED_TRACE(markup);
        Show(markup);
        const auto layout = Layout();
        const auto& mesh = Mesh();
        // The first markup adds four underline vertices after the text, so the mesh may be longer
        // than the layout. The comparison stops at the layout's end.
        ASSERT_GE(mesh.size(), layout.size());
        for (std::size_t v = 0; v < layout.size(); ++v) {
            const glm::vec4& c = layout[v].color;
            EXPECT_EQ(mesh[v].color, engine::Color32::From(engine::Color{c.r, c.g, c.b, c.a})) << v;
        }
    }
}

TEST_F(RichTextDrawingTest, ElementsPastTheLinesThatFitAreNotDrawn) {
    // Two lines fit in 80; the emoji of the fourth is in the model but not in the mesh.
    label->rectTransform().SetSizeDelta({400, 80});
    engine::testing::LogRecorder log;
    Show("a\nb<smile>\nc\nd<smile>e");
    ASSERT_EQ(label->elements().size(), 2u);
    const auto layout = Layout();
    const auto& mesh = Mesh();
    ASSERT_EQ(mesh.size(), layout.size());
    ASSERT_LT(mesh.size(), 4 * label->outputText().size());
    // Four vertices per character turn the element's key into its first vertex. For the emoji on
    // the fourth line the same sum would point past the mesh, so building must skip it and not
    // index with it.
    const std::size_t first = 4 * static_cast<std::size_t>(label->elements().begin()->first);
    ASSERT_LT(first, mesh.size());
    EXPECT_FLOAT_EQ(mesh[first].uv0.x, layout[first].uv.x + 30);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0u);
}

TEST_F(RichTextDrawingTest, UnderlinesSitUnderTheirBoxesInTheInnerHalfOfTheBlockGlyph) {
    struct Case {
        int fontSize;
        float thickness;  // from "_" at that size: 4 at 30 px; at 5 px its top is 0, hence 1.5
    };
    // Size 30 takes the thickness from the glyph and size 5 takes the fallback. With a gap of 1
    // below the box, the strip spans box.y - 5 to box.y - 1 in the first case and box.y - 2.5 to
    // box.y - 1 in the second.
    for (const Case& c : {Case{30, 4}, Case{5, 1.5f}}) {
        SCOPED_TRACE(c.fontSize);
        label->SetFontSize(c.fontSize);
        Show("<0x01|#ff0000|shop=Go>");
        ASSERT_EQ(label->hrefs().size(), 1u);
        ASSERT_EQ(label->hrefs()[0]->boxes.size(), 1u);
        const engine::Rect box = label->hrefs()[0]->boxes[0];
        const auto& mesh = Mesh();
        ASSERT_EQ(mesh.size(), Layout().size() + 4);
        // The strip is appended after all text vertices, so it is found from the end of the mesh.
        const engine::UIVertex* strip = &mesh[mesh.size() - 4];
        const float yLow = box.y - c.thickness - 1, yHigh = box.y - 1;
        const std::vector<engine::Vector3> corners{
            {box.x, yLow, 0}, {box.xMax(), yLow, 0}, {box.xMax(), yHigh, 0}, {box.x, yHigh, 0}};
        const engine::CharacterInfo block = Glyph(U'\u2587', c.fontSize);
        // Moving each edge inwards by a quarter of the glyph leaves the middle half in both
        // directions. This keeps sampling away from the glyph's edges, where filtering could blend
        // in its surroundings.
        const float qx = (block.uvTopRight.x - block.uvTopLeft.x) / 4,
                    qy = (block.uvTopLeft.y - block.uvBottomLeft.y) / 4;
        // The order starts at the top left, while the positions start at the lower left, so the
        // glyph is mapped upside down onto the strip. Both lists must keep their own order for the
        // pairs to match.
        const std::vector<engine::Vector4> uvs{{block.uvTopLeft.x + qx, block.uvTopLeft.y - qy, 0, 0},
                                               {block.uvTopRight.x - qx, block.uvTopRight.y - qy, 0, 0},
                                               {block.uvBottomRight.x - qx, block.uvBottomRight.y + qy, 0, 0},
                                               {block.uvBottomLeft.x + qx, block.uvBottomLeft.y + qy, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(strip[i].position, corners[i]) << i;
            EXPECT_EQ(strip[i].uv0, uvs[i]) << i;
            EXPECT_EQ(strip[i].color, (engine::Color32{255, 0, 0, 255})) << i;
        }
        // A box without width would satisfy the corner checks while showing no line.
        EXPECT_GT(box.width, 0);
    }
    // These two checks pin the font metrics that the expected thicknesses rest on. If the font
    // changes, they fail here and explain a failure in the strip positions.
    EXPECT_EQ(std::abs(Glyph(U'_', 30).maxY), 4);
    EXPECT_EQ(Glyph(U'_', 5).maxY, 0);
}

TEST_F(RichTextDrawingTest, RegionsWithoutShowDrawNoStripAndEmptyRunsNone) {
    // The emoji has a link but no underline, and the material run has no text to underline.
    // Neither adds vertices, though the emoji still gets a box for clicks.
    Show("<smile|shop><material=UnderLine|></material>");
    EXPECT_EQ(Mesh().size(), Layout().size());
    EXPECT_EQ(label->hrefs()[0]->boxes.size(), 1u);
}

// Adds a Lua environment whose callback appends one row to the heard table per reported click. The
// tests click in label coordinates and then read the row count and the last row back from Lua.
class RichTextLinkTest : public RichTextDrawingTest {
protected:
    void SetUp() override {
        RichTextDrawingTest::SetUp();
        engine::RegisterEngineMathLua();
        // Both sets of bindings, the UI ones from the base SetUp and the math ones, are registered
        // before the environment is created.
        env = std::make_unique<engine::LuaEnv>();
        env->DoString(
            "owner = {}\nheard = {}\n"
            "function onLink(t, screen, at, url, link)\n"
            "  heard[#heard + 1] = {same = t == owner, x = screen.x, lx = at.x, url = url, link = link}\n"
            "end",
            "links");
        label->SetEventCall(env->Global().Get<engine::LuaTable>("owner"), env->Global().GetFunction("onLink"));
    }
    void TearDown() override {
        // The label gives up its Lua function and owner table first, while the environment they
        // belong to still exists. Destroying the environment earlier would leave the label holding
        // references into it.
        label->Clear();
        env.reset();
        RichTextDrawingTest::TearDown();
    }
    // Press and release happen at the same point, so together they make one click and no drag.
    void Click(const engine::Vector2& local) {
        const engine::Vector2 point = Screen(local);
        Pointer(point, true);
        Pointer(point, false);
    }
    int Heard() { return std::get<std::int64_t>(env->DoString("return #heard", "n").at(0)); }
    // T must be the exact type held by the Lua value, such as double for coordinates, because
    // std::get throws on any other. It also needs at least one row in heard, since indexing nil is
    // a Lua error.
    template <class T>
    T Last(const char* field) {
        return std::get<T>(env->DoString(std::string("return heard[#heard].") + field, "f").at(0));
    }

    std::unique_ptr<engine::LuaEnv> env;
};

TEST_F(RichTextLinkTest, ALinkOverTwoLinesHasTwoBoxesAndEachClickReportsItOnce) {
    // At a width of 160 the link text has to wrap, which splits one link into a box per line.
    label->rectTransform().SetSizeDelta({160, 200});
    Show("ab <0x01|shop=alpha beta gamma> cd");
    const auto& boxes = label->hrefs().at(0)->boxes;
    ASSERT_GE(boxes.size(), 2u);
    // Local y grows upwards, so the box of the first line has the larger y.
    EXPECT_GT(boxes[0].y, boxes[1].y);
    for (const engine::Rect& box : boxes) {
        Click(box.center());
        // The pointer difference is the box's index: after clicking box 0 the count must be 1,
        // after box 1 it must be 2. A click reported twice, or by both boxes, would break the
        // sequence.
        EXPECT_EQ(Heard(), &box - &boxes[0] + 1);
        EXPECT_TRUE(Last<bool>("same"));
        EXPECT_EQ(Last<std::string>("url"), "shop");
        EXPECT_EQ(Last<std::string>("link"), "alpha beta gamma");
        EXPECT_FLOAT_EQ(static_cast<float>(Last<double>("x")), Screen(box.center()).x);
        EXPECT_NEAR(Last<double>("lx"), box.center().x, 1e-3);
    }
    Click({boxes[0].xMax() + 300, boxes[0].center().y});  // outside every box
    EXPECT_EQ(Heard(), static_cast<int>(boxes.size()));
}

TEST_F(RichTextLinkTest, ASpaceUrlIsUnderlinedButNeverReportsAndElementsReportNoLink) {
    Show("<0x01| =Go><smile|shop>");
    const auto& blank = *label->hrefs().at(0);
    // The four extra vertices belong to the blank link alone, as an emoji with a link draws no
    // strip.
    EXPECT_EQ(Mesh().size(), Layout().size() + 4);  // drawn underlined
    Click(blank.boxes.at(0).center());
    EXPECT_EQ(Heard(), 0);
    Click(label->hrefs().at(1)->boxes.at(0).center());
    EXPECT_EQ(Heard(), 1);
    EXPECT_EQ(Last<std::string>("url"), "shop");
    // The row leaves out the link field when the callback receives nil for it, so the comparison
    // is made in Lua and comes back as a boolean.
    EXPECT_TRUE(env->DoString("return heard[1].link == nil", "nil").at(0) == engine::LuaValue(true));

    label->Clear();  // drops the callback
    Show("<0x01|u=Go>");
    Click(label->hrefs().at(0)->boxes.at(0).center());
    // The count stays at the one earlier report, although the new link has a valid url and is
    // clicked in its box.
    EXPECT_EQ(Heard(), 1);
}

TEST_F(RichTextDrawingTest, ChildrenFollowOneFrameAfterTheRebuildNamedPlacedAndPooled) {
    // A pivot off the centre makes the conversion visible. Element positions are relative to the
    // pivot, while children are anchored at the lower left corner, so the child is moved by 0.25 x
    // 400 = 100 and 0.5 x 200 = 100.
    label->rectTransform().SetPivot({0.25f, 0.5f});
    label->SetText("<0x02|40|20=ui/icon/a.png><0x04|16|8=wink>");
    RunFrames(1);
    EXPECT_EQ(Child("emoji_ui/icon/a.png"), nullptr);  // the rebuild came at the end of this frame
    RunFrames(1);
    engine::GameObject* image = Child("emoji_ui/icon/a.png");
    engine::GameObject* nested = Child("textEmoji_wink");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(label->m_allEmojiGoList.size(), 2u);

    const auto& element = label->elements().at(0);
    auto& rect = engine::RectTransform::Of(*image);
    EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.pivot(), (engine::Vector2{0, 0}));
    // The markup gives height before width: 40|20 becomes 20 wide and 40 high.
    EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{20, 40}));
    EXPECT_EQ(rect.anchoredPosition(),
              (engine::Vector2{element.texture.position.x + 0.25f * 400, element.texture.position.y + 0.5f * 200}));
    EXPECT_EQ(image->GetComponent<engine::Image>()->sprite(), assets.loader->assets.at("ui/icon/a.png"));
    EXPECT_FALSE(image->GetComponent<engine::Image>()->raycastTarget());
    auto* inner = nested->GetComponent<RichText>();
    // The nested label gets its own markup, built from the emoji name and the two sizes in the
    // same height first order, and its rectangle is 8 wide and 16 high.
    EXPECT_EQ(inner->text(), "<wink|16|8>");
    EXPECT_EQ(engine::RectTransform::Of(*nested).sizeDelta(), (engine::Vector2{8, 16}));
    EXPECT_FALSE(inner->raycastTarget());

    // The next showing returns them to the pool and takes the same objects back out.
    ResMgr::Ins()->Clear(false, false);
    // The count is taken after the resource manager was cleared, so an unchanged number later
    // cannot be explained by that manager's cache.
    const int loads = assets.Loads("ui/icon/a.png");
    // The added space changes the text but not the child names. The pool is keyed by those names,
    // so the same two objects can be found again.
    label->SetText("<0x02|40|20=ui/icon/a.png> <0x04|16|8=wink>");
    RunFrames(2);
    EXPECT_EQ(Child("emoji_ui/icon/a.png"), image);
    EXPECT_EQ(Child("textEmoji_wink"), nested);
    EXPECT_EQ(assets.Loads("ui/icon/a.png"), loads);  // from the manager's images, not reloaded

    label->Clear();
    EXPECT_EQ(GOPoolMgr::Instance()->GetCountByName("emoji_ui/icon/a.png"), 1);
    EXPECT_EQ(GOPoolMgr::Instance()->GetCountByName("textEmoji_wink"), 1);
    EXPECT_TRUE(label->m_allEmojiGoList.empty());
}

TEST_F(RichTextDrawingTest, TemplateChildrenStretchToTheirElement) {
    Show("<0x03|40|40=ui/box.prefab><0x03|40|40=ui/flat.prefab>");
    RunFrames(1);
    engine::GameObject* box = Child("custom_ui/box.prefab");
    engine::GameObject* flat = Child("custom_ui/flat.prefab");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(flat, nullptr);
    // The scale is the element's size over the template's: 40 / 100 = 0.4 across and 40 / 50 = 0.8
    // up.
    EXPECT_EQ(box->transform().localScale(), (engine::Vector3{0.4f, 0.8f, 1}));
    EXPECT_EQ(flat->transform().localScale(), (engine::Vector3{1, 0.8f, 1}));  // no width: no stretch
    EXPECT_EQ(engine::RectTransform::Of(*box).pivot(), (engine::Vector2{0, 0}));
}

TEST_F(RichTextDrawingTest, MissingPicturesTemplatesAndNestedLabelsWarnAndTheRestStillShows) {
    // Without this template the nested label cannot be made, which adds a third kind of failure
    // next to the missing picture and the missing prefab.
    assets.loader->assets.erase("RichText.prefab");
    engine::testing::LogRecorder log;
    Show("<0x02|10|10=ui/none.png><0x03|10|10=ui/none.prefab><0x04=wink><0x02|10|10=ui/icon/a.png>");
    RunFrames(1);
    const auto warnings = log.Texts(engine::LogType::Warning);
    for (const char* text : {"App Warn ==> Sprite加载不到：ui/none.png", "App Warn ==> 预制体加载不到：ui/none.prefab",
                             "App Warn ==> TextEmoji加载不到：wink"}) {
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), text), warnings.end()) << text;
    }
    // The good picture stands last in the markup, so its child proves that the three failures
    // before it did not stop the loop.
    EXPECT_NE(Child("emoji_ui/icon/a.png"), nullptr);
    ASSERT_NE(Child("emoji_ui/none.png"), nullptr);  // an empty image
    EXPECT_EQ(Child("emoji_ui/none.png")->GetComponent<engine::Image>()->sprite(), nullptr);

    // A path that failed stays known as empty: the next showing warns again without loading.
    const int loads = assets.Loads("ui/none.png");
    // Forces a rebuild with the same text. Two frames are needed, one for the mesh and one for the
    // children.
    label->SetVerticesDirty();
    RunFrames(2);
    EXPECT_EQ(assets.Loads("ui/none.png"), loads);
    const auto again = log.Texts(engine::LogType::Warning);
    // One warning per showing, counted by the recorder that has been running since before the
    // first.
    EXPECT_EQ(std::count(again.begin(), again.end(), "App Warn ==> Sprite加载不到：ui/none.png"), 2);
}

// With a handler set, the label makes and places the child but leaves the content to the handler,
// so neither the sprite nor the prefab is loaded. The handler receives the child and the path from
// the markup.
TEST_F(RichTextDrawingTest, FillHandlersGetAMadeChildAndHandlerRectanglesAreNeverPooled) {
    std::vector<std::pair<std::string, std::string>> filled;
    label->m_emojiFillHandler = [&](engine::Image* image, const std::string& link) {
        filled.emplace_back(image ? image->gameObject()->name() : "none", link);
    };
    label->m_customFillHandler = [&](engine::RectTransform* rect, const std::string& link) {
        filled.emplace_back(rect ? rect->gameObject()->name() : "none", link);
        if (rect) {
            // The rectangle already has its size when the handler is called: 20|30 in the markup
            // means 30 wide and 20 high.
            EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{30, 20}));
        }
    };
    Show("<0x02|10|10=ui/icon/a.png><0x03|20|30=ui/box.prefab>");
    RunFrames(1);
    EXPECT_EQ(filled, (std::vector<std::pair<std::string, std::string>>{{"emoji_ui/icon/a.png", "ui/icon/a.png"},
                                                                        {"custom_ui/box.prefab", "ui/box.prefab"}}));
    EXPECT_EQ(Child("emoji_ui/icon/a.png")->GetComponent<engine::Image>()->sprite(), nullptr);  // not loaded
    EXPECT_EQ(assets.Loads("ui/icon/a.png"), 0);
    EXPECT_EQ(assets.Loads("ui/box.prefab"), 0);

    label->SetVerticesDirty();
    RunFrames(2);
    // Both counts are 0 for different reasons: the handler's rectangle is never put into the pool,
    // while the image went in and came out again for the new showing.
    EXPECT_EQ(GOPoolMgr::Instance()->GetCountByName("custom_ui/box.prefab"), 0);
    EXPECT_EQ(GOPoolMgr::Instance()->GetCountByName("emoji_ui/icon/a.png"), 0);  // taken out again
    label->m_customFillHandler = nullptr;
    label->SetVerticesDirty();
    RunFrames(2);
    engine::GameObject* made = Child("custom_ui/box.prefab");
    ASSERT_NE(made, nullptr);
    // 30 / 100 = 0.3 and 20 / 50 = 0.4 show that the 100 by 50 template was used. A handler
    // rectangle pooled under the same name would have been taken here instead.
    EXPECT_EQ(made->transform().localScale(), (engine::Vector3{0.3f, 0.4f, 1}));  // the template, not a rectangle
}

TEST_F(RichTextDrawingTest, AFontTextureRebuildReparsesTheMarkup) {
    Show("<smile>");
    label->SetForceEmojiSize(24);
    // Setting the forced size leaves the existing output text alone; the new size shows once the
    // markup is parsed again, which the font rebuild triggers.
    EXPECT_EQ(FromUtf16(label->outputText()), "<quad size=30 width=1.00 />");
    label->font()->RebuildTexture();
    RunFrames(1);
    EXPECT_EQ(FromUtf16(label->outputText()), "<quad size=24 width=1.00 />");
}

TEST_F(RichTextDrawingTest, AnUnsupportedShaderIsReplacedByTheRichTextOneWithItsWarnings) {
    struct Case {
        const char* what;
        bool registered;
        std::vector<std::string> warnings;
    };
    for (const Case& c :
         {Case{"found",
               true,
               {"App Warn ==> isSupported为false", "App Warn ==> 尝试加载默认 shader(vornek/UI/RichText)",
                "App Warn ==> 赋值shader后，isSupported=True"}},
          Case{"missing",
               false,
               {"App Warn ==> isSupported为false", "App Warn ==> 尝试加载默认 shader(vornek/UI/RichText)",
                "App Warn ==> 最终还是找不到可用 shader(vornek/UI/RichText)，GG咯"}}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the shader registered for the first case would still be found
        // in the second.
        engine::Shader::ResetRegistry();
        std::shared_ptr<engine::Shader> rich;
        if (c.registered) rich = engine::Shader::RegisterNamed("vornek/UI/RichText");
        auto odd = engine::Shader::RegisterNamed("Odd");
        odd->SetSupported(false);
        auto material = std::make_shared<engine::Material>(odd);
        // Created inactive so that the unsupported material is in place before activation, which
        // is when the shader is checked.
        RichText* fresh = Label(canvas->transform(), {10, 10}, false);
        fresh->SetMaterial(material);
        engine::testing::LogRecorder log;
        fresh->gameObject()->SetActive(true);
        EXPECT_EQ(log.Texts(engine::LogType::Warning), c.warnings);
        // The replacement is made on the material itself. When no substitute is found, the
        // material keeps its unsupported shader.
        EXPECT_EQ(material->shader(), c.registered ? rich : odd);
    }
    engine::testing::LogRecorder quiet;
    // A label with its default material warns about nothing, even though the rich text shader is
    // not registered at this point.
    Label(canvas->transform(), {10, 10});
    EXPECT_EQ(quiet.Count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace Qolibs

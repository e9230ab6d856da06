// The drawing order kept between canvas updates: after any change to a large tree, the depths,
// culling, clips and alphas the update leaves equal those a walk of the whole canvas from scratch
// gives; the rebuild queue and the graphic registry under their own flags and indexes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Journal.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

// What an update leaves in one renderer. Two pictures are compared field by field and without
// tolerance, so an incremental update has to reach the very same alpha as a full walk.
struct Drawn {
    int depth;
    bool cull;
    float alpha;
    std::optional<Rect> clip;
    bool operator==(const Drawn&) const = default;
};
using Picture = std::map<std::string, Drawn>;

// GoogleTest finds this by its name and argument and uses it to print a picture that differs.
void PrintTo(const Drawn& drawn, std::ostream* out) {
    *out << "depth " << drawn.depth << (drawn.cull ? " culled" : "") << " alpha " << drawn.alpha
         << (drawn.clip ? " clipped" : "");
}

// The members are public because the cases below take the fixture by a DrawOrderTest reference,
// and a test's derived class may not reach protected members of its base that way.
class DrawOrderTest : public SceneFixture {
public:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // Four panels of five rows of three images; the second panel clips to 200 x 200, the
        // third is faded by a group and the fourth starts inactive.
        for (int p = 0; p < 4; ++p) {
            // The names carry the whole path, as in panel0.row1.image2. A picture is keyed by
            // name, and two graphics of one name would hide each other.
            RectTransform& panel = Node("panel" + std::to_string(p), canvas->rectTransform(), {200, 200});
            if (p == 1) panel.gameObject()->AddComponent<RectMask2D>();
            if (p == 2) panel.gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
            for (int r = 0; r < 5; ++r) {
                // The rows lie at y 80, 20, -40, -100 and -160. With images 40 high, the clipped
                // panel's fourth row spans -120 to -80 and crosses the mask's edge at -100, while
                // the fifth spans -180 to -140 and is wholly outside. The tree therefore starts
                // with visible, straddling and culled images.
                RectTransform& row =
                    Node(panel.name() + ".row" + std::to_string(r), panel, {200, 40}, {0, 80.0f - 60 * r});
                for (int i = 0; i < 3; ++i) {
                    Node(row.name() + ".image" + std::to_string(i), row, {40, 40}, {-60.0f + 60 * i, 0})
                        .gameObject()
                        ->AddComponent<Image>();
                }
            }
            // Switched off only after it is filled, so 15 images stand ready for the case that
            // activates the panel, and 45 are active until then.
            if (p == 3) panel.gameObject()->SetActive(false);
        }
        // Makes the first full walk, so that what a test changes afterwards meets an order already
        // kept.
        Canvas::ForceUpdateCanvases();
    }

    // Unlike the images' positions, names matter to the tests: Find looks a node up by them and
    // Take keys its picture by them.
    RectTransform& Node(const std::string& name, Transform& parent, const Vector2& size, const Vector2& at = {}) {
        auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return *rect;
    }

    // Below the canvas, active or not.
    Transform& Find(const std::string& path) { return *canvas->transform().Find(path); }

    // What the renderers of every graphic under the canvas hold now.
    Picture Take() {
        Picture picture;
        // Inactive graphics are included, so one that wrongly kept its depth when it was switched
        // off shows up in the comparison.
        for (Graphic* graphic : canvas->gameObject()->GetComponentsInChildren<Graphic>(true)) {
            const CanvasRenderer& renderer = graphic->canvasRenderer();
            picture[graphic->name()] = {renderer.absoluteDepth(), renderer.cull(), renderer.inheritedAlpha(),
                                        renderer.clipRect()};
        }
        return picture;
    }

    // The same after the canvas's order is dropped and walked whole again.
    Picture TakeFromScratch() {
        // Switching the canvas off and on is what drops the kept order. A forced update by itself
        // would go on from it.
        canvas->SetEnabled(false);
        canvas->SetEnabled(true);
        Canvas::ForceUpdateCanvases();
        return Take();
    }

    Canvas* canvas = nullptr;
};

// The cases share one tree and run in order, each starting from what the ones before left. A row
// switched off early is moved and revived later, and the plain object made by one case is used by
// the three after it. Moving or removing a case can break the paths of later ones.
TEST_F(DrawOrderTest, AfterEachChangeTheOrderEqualsAWalkFromScratch) {
    struct Case {
        const char* what;
        std::function<void(DrawOrderTest&)> change;
    } cases[] = {
        {"a row moves to another panel",
         [](DrawOrderTest& t) { t.Find("panel0/panel0.row1").SetParent(&t.Find("panel2")); }},
        {"a panel becomes the first sibling", [](DrawOrderTest& t) { t.Find("panel2").SetAsFirstSibling(); }},
        {"a row moves among its siblings",
         [](DrawOrderTest& t) { t.Find("panel0/panel0.row4").SetSiblingIndex(1); }},
        {"an inactive panel becomes active",
         [](DrawOrderTest& t) { t.Find("panel3").gameObject()->SetActive(true); }},
        {"a row goes inactive",
         [](DrawOrderTest& t) { t.Find("panel0/panel0.row2").gameObject()->SetActive(false); }},
        {"an image is disabled",
         [](DrawOrderTest& t) {
             t.Find("panel0/panel0.row0/panel0.row0.image1").gameObject()->GetComponent<Image>()->SetEnabled(false);
         }},
        {"an image is added to a row",
         [](DrawOrderTest& t) {
             t.Node("added", t.Find("panel2/panel2.row3"), {10, 10}).gameObject()->AddComponent<Image>();
         }},
        {"an image is destroyed",
         [](DrawOrderTest& t) {
             Object::DestroyImmediate(t.Find("panel0/panel0.row3/panel0.row3.image0").gameObject());
         }},
        {"a row is destroyed",
         [](DrawOrderTest& t) { Object::DestroyImmediate(t.Find("panel2/panel2.row0").gameObject()); }},
        {"a clipped row moves out of its clip",
         [](DrawOrderTest& t) {
             // At y 400 the row's images span 380 to 420, far above the mask's edge at 100, so all
             // three become culled.
             static_cast<RectTransform&>(t.Find("panel1/panel1.row0")).SetAnchoredPosition({0, 400});
         }},
        {"the clip goes", [](DrawOrderTest& t) { t.Find("panel1").gameObject()->GetComponent<RectMask2D>()->SetEnabled(false); }},
        {"a group fades further",
         [](DrawOrderTest& t) { t.Find("panel2").gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.25f); }},
        {"a group is added to a row",
         [](DrawOrderTest& t) { t.Find("panel0/panel0.row0").gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.1f); }},
        {"a panel becomes the last sibling", [](DrawOrderTest& t) { t.Find("panel0").SetAsLastSibling(); }},
        {"an image moves among its siblings",
         [](DrawOrderTest& t) { t.Find("panel2/panel2.row1/panel2.row1.image2").SetSiblingIndex(0); }},
        {"a clipped row moves past its last sibling",
         [](DrawOrderTest& t) { t.Find("panel1/panel1.row0").SetSiblingIndex(100); }},
        {"an inactive row moves first and becomes active",
         [](DrawOrderTest& t) {
             Transform& row = t.Find("panel0/panel0.row2");
             // Moved while inactive, when it draws nothing, so the move must not be forgotten by
             // the time it becomes active.
             row.SetAsFirstSibling();
             row.gameObject()->SetActive(true);
         }},
        {"two rows move below a plain object",
         [](DrawOrderTest& t) {
             // This object has an ordinary transform without a rectangle, so the walk must pass
             // through a node that is no part of the layout to reach the rows below it.
             Transform& plain = GameObject::Create("plain")->transform();
             plain.SetParent(&t.Find("panel2"));
             t.Find("panel2/panel2.row1").SetParent(&plain);
             t.Find("panel2/panel2.row2").SetParent(&plain);
         }},
        {"the rows below the plain object swap",
         [](DrawOrderTest& t) { t.Find("panel2/plain/panel2.row2").SetAsFirstSibling(); }},
        {"the plain object goes inactive while its siblings reorder",
         [](DrawOrderTest& t) {
             t.Find("panel2/plain").gameObject()->SetActive(false);
             t.Find("panel2/panel2.row3").SetAsFirstSibling();
         }},
        // The rectangle takes the plain transform's place, which the walked order points at.
        {"the inactive plain object becomes a rectangle and active",
         [](DrawOrderTest& t) {
             // The object is held and not its transform, because the next line replaces the
             // transform and a reference to the old one would be left dangling.
             GameObject& plain = *t.Find("panel2/plain").gameObject();
             plain.AddComponent<RectTransform>();
             plain.SetActive(true);
         }},
        {"several siblings are destroyed before one moves",
         [](DrawOrderTest& t) {
             Transform& row = t.Find("panel1/panel1.row1");
             Object::DestroyImmediate(row.GetChild(0)->gameObject());
             // Index 0 again: once the first child is gone, the next one has moved into its place.
             Object::DestroyImmediate(row.GetChild(0)->gameObject());
             t.Find("panel1/panel1.row2").SetAsFirstSibling();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the change, to prove below that the change had an effect at all. A case
        // that altered nothing would agree with the full walk without testing anything.
        const Picture before = Take();
        c.change(*this);
        Canvas::ForceUpdateCanvases();
        const Picture incremental = Take();
        EXPECT_NE(incremental, before) << "the change shows in the picture";
        // The full walk comes last because it discards the kept order the incremental picture came
        // from. It also leaves a fresh one for the next case.
        EXPECT_EQ(incremental, TakeFromScratch());
    }
}

TEST_F(DrawOrderTest, DepthsFollowThePreOrderOfTheHierarchy) {
    // The order becomes panel1, panel2, panel3, panel0. Panel3 is inactive and must take up no
    // depths between panel2 and panel0.
    Find("panel0").SetAsLastSibling();
    Canvas::ForceUpdateCanvases();
    // panel1's row 0 (two rows of the clip) comes first; panel0 follows panel2's fifteen images.
    EXPECT_EQ(Find("panel1/panel1.row0/panel1.row0.image0").gameObject()->GetComponent<Image>()->depth(), 0);
    // Read from the canvas and not written out as a number, so the test holds panel0 to follow
    // directly, whatever depths the panels before it use.
    const int afterPanels1And2 = Find("panel2/panel2.row4/panel2.row4.image2").gameObject()->GetComponent<Image>()->depth();
    EXPECT_EQ(Find("panel0/panel0.row0/panel0.row0.image0").gameObject()->GetComponent<Image>()->depth(),
              afterPanels1And2 + 1);
}

// A graphic that marks itself again while it rebuilds, once.
class RemarkingGraphic final : public MaskableGraphic {
public:
    bool remark = false;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override {
        Journal::Add("populate");
        // The flag is cleared in the same step that tests it. Otherwise each rebuild would mark
        // the graphic again and the updates would never come to rest.
        if (std::exchange(remark, false)) SetVerticesDirty();
        Graphic::OnPopulateMesh(vertices);
    }
};

TEST_F(DrawOrderTest, AGraphicMarkedTwiceRebuildsOnceAndAMarkDuringItsRebuildWaitsForTheNextUpdate) {
    auto* graphic = Node("probe", canvas->rectTransform(), {10, 10}).gameObject()->AddComponent<RemarkingGraphic>();
    Canvas::ForceUpdateCanvases();
    Journal::Clear();
    // Three marks of two kinds, vertices and colour, must end in a single build.
    graphic->SetVerticesDirty();
    graphic->SetColor({1, 0, 0, 1});
    graphic->SetVerticesDirty();
    graphic->remark = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Journal::Take(), std::vector<std::string>{"populate"});
    // The mark set during the previous build was neither lost nor served at once: this update
    // carries it out. The one after it finds nothing, as the flag is spent.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Journal::Take(), std::vector<std::string>{"populate"});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Journal::Take().empty());
}

TEST_F(DrawOrderTest, TheRegistryKeepsEveryGraphicExactlyOnceWhateverOrderTheyComeAndGo) {
    // Without the argument Take passes, inactive objects are left out: three active panels of 15
    // images make 45.
    std::vector<Image*> images = canvas->gameObject()->GetComponentsInChildren<Image>();
    ASSERT_EQ(images.size(), 45u);
    auto& registry = GraphicRegistry::Instance();
    // Compares the registry with the expected set in three ways. The count per graphic reveals
    // duplicates, Contains must agree with the list, and the total size reveals entries that are
    // not among these images.
    const auto expectExactly = [&](const std::vector<bool>& in) {
        std::map<const Graphic*, int> listed;
        // A map of counts, not a set, so that a graphic listed twice shows as 2. Looking up an
        // absent graphic below yields 0.
        for (const Graphic* graphic : registry.GetGraphicsForCanvas(canvas)) ++listed[graphic];
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(listed[images[i]], in[i] ? 1 : 0) << images[i]->name();
            EXPECT_EQ(registry.Contains(canvas, images[i]), in[i]) << images[i]->name();
        }
        EXPECT_EQ(registry.GetGraphicsForCanvas(canvas).size(), static_cast<size_t>(std::count(in.begin(), in.end(), true)));
    };
    std::vector<bool> in(images.size(), true);
    // Out in a scattered order (a stride prime to the count), then back in another.
    for (size_t step = 0; step < images.size(); ++step) {
        // Steps of 7 through 45 give 0, 7, 14 and so on up to 42, then 4, 11: having no common
        // factor with 45, the stride meets each index once. Removals thus fall at the front,
        // middle and end of the list.
        const size_t i = step * 7 % images.size();
        images[i]->SetEnabled(false);
        in[i] = false;
        expectExactly(in);
    }
    for (size_t step = 0; step < images.size(); ++step) {
        // The stride 11 shares no factor with 45 either and goes 0, 11, 22, 33, 44, 10, so the
        // images return in a different order from the one they left in.
        const size_t i = step * 11 % images.size();
        images[i]->SetEnabled(true);
        registry.RegisterGraphicForCanvas(canvas, images[i]);  // a second registration changes nothing
        in[i] = true;
        expectExactly(in);
    }
}

TEST_F(DrawOrderTest, AListDroppedWithItsCanvasLeavesNoGraphicListedThere) {
    const std::vector<Image*> images = canvas->gameObject()->GetComponentsInChildren<Image>();
    ASSERT_EQ(images.size(), 45u);
    auto& registry = GraphicRegistry::Instance();
    // Drops the whole list while its graphics are still enabled and under the canvas. Each of them
    // must then count as unlisted and be able to register anew.
    registry.RemoveCanvas(canvas);
    for (const Image* image : images) EXPECT_FALSE(registry.Contains(canvas, image)) << image->name();
    // Listed again in the reverse order, then the first half taken out: the rest stay, once each.
    for (auto image = images.rbegin(); image != images.rend(); ++image) registry.RegisterGraphicForCanvas(canvas, *image);
    // Half of 45 rounds down to 22, so images 0 to 21 leave and 23 remain. After the reversed
    // registration those 22 stand at the end of the list.
    for (size_t i = 0; i < images.size() / 2; ++i) registry.UnregisterGraphicForCanvas(canvas, images[i]);
    std::map<const Graphic*, int> listed;
    for (const Graphic* graphic : registry.GetGraphicsForCanvas(canvas)) ++listed[graphic];
    // Exactly 1 for the rest: a removal that took out a wrong entry would leave some image at 0
    // and another still listed.
    for (size_t i = 0; i < images.size(); ++i) EXPECT_EQ(listed[images[i]], i < images.size() / 2 ? 0 : 1) << images[i]->name();
}

TEST_F(DrawOrderTest, MoreMarksThanAnUpdateKeepsStillLeaveTheOrderOfAWalkFromScratch) {
    // Two rows of two panels reordered in turn mark their panels in turn, far more often than the
    // marks an update keeps; the last moves leave both rows in new places.
    Transform& first = Find("panel0/panel0.row0");
    Transform& second = Find("panel2/panel2.row4");
    // The last pass has i = 70002, which puts the first row at 70002 % 5 = 2 and the second at
    // 70003 % 5 = 3. Neither is where its row began, 0 and 4, so an order left as it was would
    // fail the comparison.
    for (int i = 0; i < 70003; ++i) {
        first.SetSiblingIndex(i % 5);
        second.SetSiblingIndex((i + 1) % 5);
    }
    // Confirms the end positions before the update, so a later mismatch points at the drawing
    // order and not at the sibling moves.
    ASSERT_EQ(first.GetSiblingIndex(), 2);
    ASSERT_EQ(second.GetSiblingIndex(), 3);
    Canvas::ForceUpdateCanvases();
    const Picture kept = Take();
    EXPECT_EQ(kept, TakeFromScratch());
}

}  // namespace
}  // namespace engine::testing

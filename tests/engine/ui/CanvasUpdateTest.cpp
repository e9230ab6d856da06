// The canvas update: what rebuilds and when, mesh modifiers, masks, culling and images' meshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/ui/UiTemplateTypes.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// A graphic that notes each mesh build and the depth it had then.
class ProbeGraphic final : public MaskableGraphic, public ILayoutElement {
public:
    // The fixed 120 is what a ContentSizeFitter on a 100-wide probe turns its width into, so a
    // width of 120 proves the layout ran before the mesh was built.
    float preferredWidth() const override { return 120; }
    float preferredHeight() const override { return 30; }
    // Journalled so a test can tell which probes took part in layout: a probe without a
    // ContentSizeFitter is a layout element too, yet it leaves no such entry.
    void CalculateLayoutInputHorizontal() override { Journal::Add(name() + ".layout"); }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override {
        // The depth is read before the mesh is built. The canvas hands out new depths after the
        // rebuilds, so a new graphic notes -1 and a reordered one notes the depth of its previous
        // place.
        Journal::Add(name() + ".populate depth " + std::to_string(depth()));
        // The base call adds the plain quad, four vertices with the indices 0, 1, 2, 2, 3, 0,
        // which the vertex counts in the tests below start from.
        Graphic::OnPopulateMesh(vertices);
    }
};

// Makes a change at the last script step of a frame, to show that the canvas update comes after
// LateUpdate and still picks the change up in the same frame.
class LateRecolour final : public MonoBehaviour {
public:
    // While this is null the component only leaves its journal entry, which marks where LateUpdate
    // fell among the layout and populate entries.
    Graphic* target = nullptr;

protected:
    void LateUpdate() override {
        Journal::Add("LateUpdate");
        // Green overrides whatever colour was set earlier in the frame, so the mesh colour tells
        // which of several changes won.
        if (target) target->SetColor({0, 1, 0, 1});
    }
};

// Draws every triangle twice, the copy moved by (2, -2), as a shadow would.
class DoubleUp final : public MonoBehaviour, public IMeshModifier {
public:
    // The stream holds one vertex for each triangle corner, so a quad's 4 shared vertices come out
    // as 6 and go back as 12. The originals stay in front, which puts the copy of vertex i at i +
    // 6.
    void ModifyMesh(VertexHelper& vertices) override {
        std::vector<UIVertex> stream;
        vertices.GetUIVertexStream(stream);
        // Taken before the loop, because the loop appends to the same vector: testing against the
        // growing size would never end.
        const size_t count = stream.size();
        for (size_t i = 0; i < count; ++i) {
            // A copy by value, not a reference, since push_back may move the vector's storage and
            // leave a reference into it dangling.
            UIVertex copy = stream[i];
            copy.position += Vector3{2, -2, 0};
            stream.push_back(copy);
        }
        // This call replaces what the helper held instead of adding to it: a quad ends with 12
        // vertices, not with the first 4 and 12 more.
        vertices.AddUIVertexTriangleStream(stream);
    }
};

// Rebuilds another graphic, through a canvas update of its own, while its graphic's mesh is built.
class NestedUpdate final : public MonoBehaviour, public IMeshModifier {
public:
    Graphic* other = nullptr;
    // The helper is left unnamed and untouched, so the owning graphic must come out with its
    // ordinary mesh. Any difference there was caused by the rebuild running inside its own.
    void ModifyMesh(VertexHelper&) override {
        if (other == nullptr) return;
        // The other graphic has to be marked first. A clean graphic is skipped by an update, and
        // the nested call would then have nothing to rebuild.
        other->SetVerticesDirty();
        Canvas::ForceUpdateCanvases();
    }
};

class CanvasUpdateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The screen's size fixes the numbers used below: its centre is (960, 540), the point the
        // raycast test aims at.
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The variants are held statically and would outlive the test.
        // StencilAddRefusesMaterialsWithoutStencilState and its neighbour compare variantCount()
        // with exact numbers, which a leftover variant from an earlier test would shift.
        StencilMaterial::ClearAll();
    }

    // Builds a child while its object is inactive: rectangle, parent, size and position come
    // first, then the component, and only then is the object switched on. The component thus
    // becomes active with its canvas and its final rectangle in place. By default the child is 100
    // x 100 and centred on its parent, so its corners lie at plus and minus 50.
    template <class T>
    T* Add(const char* name, Transform& parent, const Vector2& size = {100, 100}, const Vector2& position = {}) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        // Added before the parent is set, as the parent, size and position below are all given
        // through this rectangle.
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        T* added = object->AddComponent<T>();
        object->SetActive(true);
        return added;
    }

    Canvas* canvas = nullptr;
};

// Follows three frames: the first builds both probes, the second has nothing to do, and the third
// mixes colour changes with a reorder. The journal gives the order inside each frame, and depths
// are read once the frame is over.
TEST_F(CanvasUpdateTest, OnlyDirtyGraphicsRebuildOnceAfterLateUpdateLayoutFirstDepthLast) {
    auto* first = Add<ProbeGraphic>("first", canvas->rectTransform());
    auto* second = Add<ProbeGraphic>("second", canvas->rectTransform());
    // Only the first probe gets a fitter, and only for its width, so the second shows what happens
    // without layout and the first one's height stays 100.
    first->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject::Create("late")->AddComponent<LateRecolour>();
    // Drops whatever the set-up journalled, so the entries compared below belong to the frame
    // alone.
    Journal::Clear();

    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (Entries{"LateUpdate", "first.layout", "first.populate depth -1", "second.populate depth -1"}));
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(second->depth(), 1);
    EXPECT_EQ(first->rectTransform().rect().width, 120);
    // Vertex 2 is the upper right corner: half of the fitted 120 and half of the unfitted 100 give
    // (60, 50). A mesh built before the layout would have it at (50, 50).
    EXPECT_EQ(first->canvasRenderer().mesh().vertices[2].position, (Vector3{60, 50, 0}));

    RunFrames(1);
    // With nothing marked since the last frame, neither layout nor a mesh build runs. The lone
    // entry comes from the script, whose target is still null.
    EXPECT_EQ(Journal::Take(), (Entries{"LateUpdate"}));

    // Several changes in a frame, one rebuild, after LateUpdate; drawing order follows siblings.
    GameObject::Find("late")->GetComponent<LateRecolour>()->target = second;
    // Red, then blue, then green from LateUpdate: three colour changes before the update must give
    // one populate entry and the last colour.
    second->SetColor({1, 0, 0, 1});
    second->SetColor({0, 0, 1, 1});
    second->transform().SetAsFirstSibling();
    RunFrames(1);
    // The second probe still notes its old depth 1 while it rebuilds and has 0 afterwards. The
    // first one's depth changes from 0 to 1 as well, yet it is missing here: a new place in the
    // order alone does not rebuild a mesh.
    EXPECT_EQ(Journal::Take(), (Entries{"LateUpdate", "second.populate depth 1"}));
    EXPECT_EQ(second->depth(), 0);
    EXPECT_EQ(first->depth(), 1);
    EXPECT_EQ(second->canvasRenderer().mesh().vertices[0].color, (Color32{0, 255, 0, 255}));
}

TEST_F(CanvasUpdateTest, AMeshModifierReplacesTheTriangleStream) {
    auto* graphic = Add<ProbeGraphic>("shadowed", canvas->rectTransform());
    graphic->gameObject()->AddComponent<DoubleUp>();
    RunFrames(1);
    const UIMesh& mesh = graphic->canvasRenderer().mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);
    // The indices simply count up, because a triangle stream shares no vertices. The untouched
    // quad would reuse 0 and 2.
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Vertex 6 is the first one after the 6 originals, so it is the moved copy of vertex 0.
    EXPECT_EQ(mesh.vertices[6].position, mesh.vertices[0].position + Vector3(2, -2, 0));
}

// Checks that data from one mesh build does not show up in another, first with two builds in a row
// and then with one running inside the other. The sizes differ on purpose, so a mixed-up mesh
// shows in its corners.
TEST_F(CanvasUpdateTest, EachRebuildKeepsItsOwnMeshAfterAnotherAndInsideAnother) {
    auto* doubled = Add<ProbeGraphic>("doubled", canvas->rectTransform(), {100, 100});
    doubled->gameObject()->AddComponent<DoubleUp>();
    auto* plain = Add<ProbeGraphic>("plain", canvas->rectTransform(), {40, 20});
    RunFrames(1);
    EXPECT_EQ(doubled->canvasRenderer().mesh().vertices.size(), 12u);
    // The doubled probe comes first among the siblings. Its 12 vertices must not remain when the
    // plain one is built, whose 40 x 20 rectangle needs 4 and has its upper right corner at (20,
    // 10).
    ASSERT_EQ(plain->canvasRenderer().mesh().vertices.size(), 4u);
    EXPECT_EQ(plain->canvasRenderer().mesh().vertices[2].position, (Vector3{20, 10, 0}));
    EXPECT_EQ(plain->canvasRenderer().mesh().indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));

    auto* outer = Add<ProbeGraphic>("outer", canvas->rectTransform(), {60, 60});
    // The modifier runs in the middle of the outer graphic's build and rebuilds the plain one
    // there, so two builds are under way at once.
    outer->gameObject()->AddComponent<NestedUpdate>()->other = plain;
    RunFrames(1);
    const UIMesh& own = outer->canvasRenderer().mesh();
    ASSERT_EQ(own.vertices.size(), 4u);
    // Half of 60 x 60 is (30, 30). Finding (20, 10) here would mean the nested build had written
    // over the outer one.
    EXPECT_EQ(own.vertices[2].position, (Vector3{30, 30, 0}));
    ASSERT_EQ(plain->canvasRenderer().mesh().vertices.size(), 4u);
    EXPECT_EQ(plain->canvasRenderer().mesh().vertices[2].position, (Vector3{20, 10, 0}));
}

// The mask is 200 wide and centred, so it spans -100 to 100. The three children, each 50 wide,
// span -25 to 25, 85 to 135 and 275 to 325: within it, across its edge and past it. Overlap by the
// 15 from 85 to 100 is enough to be drawn.
TEST_F(CanvasUpdateTest, GraphicsWhollyOutsideTheirRectMask2DAreCulled) {
    auto* clip = Add<RectMask2D>("clip", canvas->rectTransform(), {200, 200});
    auto* inside = Add<ProbeGraphic>("inside", clip->transform(), {50, 50});
    auto* straddling = Add<ProbeGraphic>("straddling", clip->transform(), {50, 50}, {110, 0});
    auto* outside = Add<ProbeGraphic>("outside", clip->transform(), {50, 50}, {300, 0});
    RunFrames(1);
    EXPECT_FALSE(inside->canvasRenderer().cull());
    EXPECT_FALSE(straddling->canvasRenderer().cull());
    EXPECT_TRUE(outside->canvasRenderer().cull());
    EXPECT_EQ(inside->depth(), 0);
    EXPECT_EQ(straddling->depth(), 1);
    // A culled graphic has no place in the drawing order and keeps -1, while the one across the
    // edge is numbered like the one inside.
    EXPECT_EQ(outside->depth(), -1);
    // In the root canvas's space, whose origin is the screen's centre.
    EXPECT_EQ(inside->canvasRenderer().clipRect(), (Rect{-100, -100, 200, 200}));

    // A graphic that is not maskable disregards the mask above it and is drawn although it has not
    // moved.
    outside->SetMaskable(false);
    clip->SetEnabled(true);
    RunFrames(1);
    EXPECT_FALSE(outside->canvasRenderer().cull());
    // The mask goes off before the graphic becomes maskable again, so the graphic stays visible
    // for another reason this time: there is no mask left to cull it.
    clip->SetEnabled(false);
    outside->SetMaskable(true);
    RunFrames(1);
    EXPECT_FALSE(outside->canvasRenderer().cull());
    // The clip rectangle is optional and must become empty once the mask is off. A stale one would
    // go on clipping the graphic that used to be inside.
    EXPECT_FALSE(inside->canvasRenderer().clipRect());
}

// A change of scale or rotation alone has to renew the culling. Scaled by 10, the 50 wide graphic
// at x 300 spans 50 to 550 and passes the mask's edge at 100. The bar at y 300 reaches down to 290
// when level and to 50 once its 500 stand upright.
TEST_F(CanvasUpdateTest, AScaleOrATurnAcrossTheRectMask2DsEdgeCullsAnew) {
    struct Case {
        const char* change;
        Vector2 size;
        Vector2 position;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(RectTransform*);
    } cases[] = {
        // 50 wide at x 300, outside the mask's 200: ten times as wide, it reaches into the mask.
        {"scaled", {50, 50}, {300, 0}, [](RectTransform* r) { r->SetLocalScale({10, 1, 1}); }},
        // The rectangle's own scale call and the plain transform's reach the canvas by two roads.
        {"scaled as a plain transform", {50, 50}, {300, 0},
         [](RectTransform* r) { static_cast<Transform*>(r)->SetLocalScale({10, 1, 1}); }},
        // A bar lying above the mask stands up into it once turned.
        {"turned by angles", {500, 20}, {0, 300}, [](RectTransform* r) { r->SetLocalEulerAngles({0, 0, 90}); }},
        {"turned by a rotation", {500, 20}, {0, 300},
         [](RectTransform* r) { r->SetLocalRotation(Quaternion::Euler({0, 0, 90})); }},
    };
    for (const Case& c : cases) {
        auto* clip = Add<RectMask2D>("clip", canvas->rectTransform(), {200, 200});
        auto* graphic = Add<ProbeGraphic>("graphic", clip->transform(), c.size, c.position);
        RunFrames(1);
        // The graphic must start out culled, otherwise finding it visible after the change would
        // prove nothing.
        ASSERT_TRUE(graphic->canvasRenderer().cull()) << c.change;
        c.apply(&graphic->rectTransform());
        RunFrames(1);
        EXPECT_FALSE(graphic->canvasRenderer().cull()) << c.change;
        // The anchored position is unchanged, so the new result can only come from the scale or
        // the turn.
        EXPECT_EQ(graphic->rectTransform().anchoredPosition(), c.position) << c.change;
        // Takes the graphic along with the mask, so the next case starts on an empty canvas.
        Object::DestroyImmediate(clip->gameObject());
    }
}

// Follows the use count of stencil materials through sharing, disabling, rebuilding and the end of
// the mask. The mask's image writes the stencil, and its two children draw only where the value
// matches. Two variants therefore serve three images.
TEST_F(CanvasUpdateTest, StencilVariantsAreSharedAndReleasedByCount) {
    auto* maskImage = Add<Image>("mask", canvas->rectTransform());
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    auto* a = Add<Image>("a", mask->transform());
    auto* b = Add<Image>("b", mask->transform());
    RunFrames(1);
    // A copy is kept so that the variant can still be asked about after its last user has given it
    // up.
    const auto inner = a->canvasRenderer().material();
    EXPECT_EQ(inner, b->canvasRenderer().material());
    EXPECT_EQ(inner->GetInt("_Stencil"), 1);
    EXPECT_EQ(inner->GetInt("_StencilComp"), static_cast<int>(CompareFunction::Equal));
    // Nothing is written here: the children compare against the stencil value 1 and leave it as it
    // is.
    EXPECT_EQ(inner->GetInt("_StencilWriteMask"), 0);
    const auto writer = maskImage->canvasRenderer().material();
    // The mask's image passes the comparison wherever it draws and puts its value into the
    // stencil, which is what its children are then compared with.
    EXPECT_EQ(writer->GetInt("_StencilOp"), static_cast<int>(StencilOp::Replace));
    EXPECT_EQ(writer->GetInt("_StencilComp"), static_cast<int>(CompareFunction::Always));
    EXPECT_EQ(writer->GetInt("_ColorMask"), ColorWriteAll);
    EXPECT_EQ(StencilMaterial::useCount(inner), 2);
    EXPECT_EQ(StencilMaterial::variantCount(), 2);

    b->SetEnabled(false);
    // Checked without running a frame: disabling a graphic gives its variant back at once.
    EXPECT_EQ(StencilMaterial::useCount(inner), 1);
    // Rebuilding the last user's material takes the variant again before letting it go.
    a->SetMaterialDirty();
    RunFrames(1);
    // The same material must come back. If the old use were released first, the count would pass
    // through 0 and the variant would be destroyed in the middle of the rebuild.
    EXPECT_EQ(a->canvasRenderer().material(), inner);
    EXPECT_EQ(StencilMaterial::useCount(inner), 1);
    a->SetEnabled(false);
    EXPECT_EQ(StencilMaterial::useCount(inner), 0);
    EXPECT_FALSE(inner->alive());

    // Hiding the mask's graphic switches off its colour writes and nothing more. It still needs a
    // stencil variant of its own, and that one replaces the former writer, so one variant is left.
    mask->SetShowMaskGraphic(false);
    RunFrames(1);
    EXPECT_EQ(maskImage->canvasRenderer().material()->GetInt("_ColorMask"), ColorWriteNone);
    EXPECT_EQ(StencilMaterial::variantCount(), 1);
    mask->SetEnabled(false);
    RunFrames(1);
    // Without a mask the image returns to the shared default material, and the last variant goes
    // with it.
    EXPECT_EQ(maskImage->canvasRenderer().material(), Graphic::defaultGraphicMaterial());
    EXPECT_EQ(StencilMaterial::variantCount(), 0);
}

// Add hands its argument straight back in two situations: the material cannot take stencil
// settings, which is worth a warning, or the settings asked for change nothing.
TEST_F(CanvasUpdateTest, StencilAddRefusesMaterialsWithoutStencilState) {
    LogRecorder log;
    const auto plain = std::make_shared<Material>(Shader::Find("UI/Default"));
    EXPECT_EQ(StencilMaterial::Add(plain, 1, StencilOp::Keep, CompareFunction::Equal, ColorWriteAll), plain);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // Value 0 with Keep, Always and all colour channels amounts to no stencil work, so the base
    // material itself will do and no variant is made.
    EXPECT_EQ(StencilMaterial::Add(Graphic::defaultGraphicMaterial(), 0, StencilOp::Keep, CompareFunction::Always,
                                   ColorWriteAll),
              Graphic::defaultGraphicMaterial());
    EXPECT_EQ(StencilMaterial::variantCount(), 0);
}

// The groups above a graphic are consulted from the nearest one up. One that does not block ends
// the hit, and one that ignores its parents ends the search. The second half uses the same two
// groups for their alpha.
TEST_F(CanvasUpdateTest, RaycastsStopAtGroupsThatDoNotBlockUnlessAGroupIgnoresItsParents) {
    auto* outer = Add<CanvasGroup>("outer", canvas->rectTransform());
    auto* inner = Add<CanvasGroup>("inner", outer->transform());
    auto* graphic = Add<ProbeGraphic>("target", inner->transform());
    // The point is the centre of the 1920 x 1080 screen, where the target lies. No frame has run
    // yet, so a raycast does not depend on an earlier canvas update.
    EXPECT_TRUE(graphic->Raycast({960, 540}, nullptr));
    outer->SetBlocksRaycasts(false);
    EXPECT_FALSE(graphic->Raycast({960, 540}, nullptr));
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(graphic->Raycast({960, 540}, nullptr));
    // Ignoring the parents does not exempt a group from its own setting.
    inner->SetBlocksRaycasts(false);
    EXPECT_FALSE(graphic->Raycast({960, 540}, nullptr));

    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // The outer group has to count again for the product 0.5 * 0.5 = 0.25. Left ignored, the
    // result would be 0.5.
    inner->SetIgnoreParentGroups(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(graphic->canvasRenderer().inheritedAlpha(), 0.25f);
}

// The registry follows a graphic without a frame being run: disabling, reparenting and switching a
// canvas off each show at once.
TEST_F(CanvasUpdateTest, TheRegistryHoldsEnabledGraphicsOfEachCanvas) {
    auto* graphic = Add<ProbeGraphic>("g", canvas->rectTransform());
    EXPECT_TRUE(GraphicRegistry::Instance().Contains(canvas, graphic));
    graphic->SetEnabled(false);
    EXPECT_FALSE(GraphicRegistry::Instance().Contains(canvas, graphic));
    graphic->SetEnabled(true);

    // Moved under a nested canvas, it belongs to that one.
    auto* nested = Add<Canvas>("nested", canvas->rectTransform());
    graphic->transform().SetParent(&nested->transform());
    EXPECT_EQ(graphic->canvas(), nested);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(&nested->rootCanvas(), canvas);
    EXPECT_TRUE(GraphicRegistry::Instance().Contains(nested, graphic));
    EXPECT_FALSE(GraphicRegistry::Instance().Contains(canvas, graphic));
    // A disabled canvas no longer counts as the graphic's canvas, so the graphic falls back to the
    // next one above and is listed there, although its parent has not changed.
    nested->SetEnabled(false);
    EXPECT_EQ(graphic->canvas(), canvas);
    EXPECT_TRUE(GraphicRegistry::Instance().Contains(canvas, graphic));
}

TEST_F(CanvasUpdateTest, AGraphicIsInOneCanvasListAtMostAndLeavesItWhenDestroyed) {
    auto& registry = GraphicRegistry::Instance();
    auto* graphic = Add<ProbeGraphic>("g", canvas->rectTransform());
    auto* other = GameObject::Create("Other")->AddComponent<Canvas>();

    // Registered with a second canvas, it moves there.
    registry.RegisterGraphicForCanvas(other, graphic);
    EXPECT_TRUE(registry.Contains(other, graphic));
    EXPECT_FALSE(registry.Contains(canvas, graphic));
    EXPECT_TRUE(registry.GetGraphicsForCanvas(canvas).empty());
    // Compared as a whole list, so a second entry for the same graphic would fail as well.
    EXPECT_EQ(registry.GetGraphicsForCanvas(other), std::vector<Graphic*>{graphic});

    // Taking it out of a list it is not in changes nothing.
    registry.UnregisterGraphicForCanvas(canvas, graphic);
    EXPECT_TRUE(registry.Contains(other, graphic));

    // Its own canvas is not the one that lists it; destroyed, it still leaves the list it is in.
    Object::DestroyImmediate(graphic->gameObject());
    // The lists hold plain pointers, so an entry left behind would point at a destroyed graphic.
    EXPECT_TRUE(registry.GetGraphicsForCanvas(other).empty());
}

// One way of drawing an image and the mesh it should give. The expected corners and texture
// coordinates describe the first quad only; the number of quads stands for the rest.
struct MeshCase {
    const char* what;
    // Picks between two sprites that differ only in their border.
    bool bordered;
    Image::Type type;
    float fill;
    int quads;
    Vector3 firstLow;
    // Vertices 0 and 2 of a quad are opposite corners, the lower left and the upper right, so the
    // two points fix the quad.
    Vector3 firstHigh;
    Vector4 firstUvHigh;
};

TEST_F(CanvasUpdateTest, ImagesBuildTheirMeshFromTheSpritesRectangleAndBorder) {
    // The atlas size gives the texture coordinates: 64 / 256 = 0.25 and 32 / 256 = 0.125 at the
    // sprite's upper right corner.
    auto texture = std::make_shared<Texture2D>("atlas.png", 256, 256);
    // A 64 x 32 sprite at (0, 0) of the atlas with an 8-pixel border all round.
    auto bordered = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
    auto plain = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100);
    // At 100 pixels to the unit a sprite's pixel covers one canvas unit. Hence the sliced corner
    // runs from -50 to -42, and a 64 x 32 tile from (-50, -25) to (14, 7), with 2 x 2 tiles,
    // partly cut, covering 100 x 50. Between the borders a tile is 48 x 16. Filled to a quarter,
    // the image keeps 25 of its 100 units and 0.0625 of the texture's width.
    const MeshCase cases[] = {
        {"simple", true, Image::Type::Simple, 1, 1, {-50, -25, 0}, {50, 25, 0}, {0.25f, 0.125f}},
        {"sliced", true, Image::Type::Sliced, 1, 9, {-50, -25, 0}, {-42, -17, 0}, {8 / 256.0f, 8 / 256.0f}},
        {"tiled", false, Image::Type::Tiled, 1, 4, {-50, -25, 0}, {14, 7, 0}, {0.25f, 0.125f}},
        // Corners 4, edges 2 + 2 along the 84 wide middle and 3 + 3 up the 34 high one, centre 2 x 3.
        {"tiled with a border",
         true,
         Image::Type::Tiled,
         1,
         20,
         {-50, -25, 0},
         {-42, -17, 0},
         {8 / 256.0f, 8 / 256.0f}},
        {"filled", true, Image::Type::Filled, 0.25f, 1, {-50, -25, 0}, {-25, 25, 0}, {0.0625f, 0.125f}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* image = Add<Image>(c.what, canvas->rectTransform(), {100, 50});
        image->SetSprite(c.bordered ? bordered : plain);
        image->SetType(c.type);
        image->SetFillAmount(c.fill);
        RunFrames(1);
        const UIMesh& mesh = image->canvasRenderer().mesh();
        // Quads do not share vertices, even where they touch: 9 slices make 36 vertices and 54
        // indices.
        ASSERT_EQ(mesh.vertices.size(), static_cast<size_t>(c.quads * 4));
        EXPECT_EQ(mesh.indices.size(), static_cast<size_t>(c.quads * 6));
        EXPECT_EQ(mesh.vertices[0].position, c.firstLow);
        EXPECT_EQ(mesh.vertices[2].position, c.firstHigh);
        EXPECT_FLOAT_EQ(mesh.vertices[2].uv0.x, c.firstUvHigh.x);
        EXPECT_FLOAT_EQ(mesh.vertices[2].uv0.y, c.firstUvHigh.y);
        EXPECT_EQ(image->canvasRenderer().texture(), texture);
    }
}

// The mesh is a fan whose first point is the centre of the turn and whose others follow the
// rectangle's edge. Angles are true ones, not stretched to the rectangle: half of a quarter turn
// about the lower left is 45 degrees, which on a 100 x 50 image meets the top edge at x 0 and not
// at the corner (50, 25).
TEST_F(CanvasUpdateTest, RadialFillsFanFromTheirCentreToTheEdgeTheyReach) {
    // The sprite covers its whole texture, so a texture coordinate follows directly from a
    // position.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>("t", 100, 50), {0, 0, 100, 50}, {0.5f, 0.5f});
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // The centre first, then the edge points in the order of the fill: clockwise from the
        // bottom, the whole turn passes through the left side.
        std::vector<Vector3> points;
    } cases[] = {
        {"whole turn from the bottom, half way",
         Image::FillMethod::Radial360,
         0,
         true,
         0.5f,
         {{0, 0}, {0, -25}, {-50, -25}, {-50, 25}, {0, 25}}},
        {"half turn about the bottom, half way",
         Image::FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{0, -25}, {-50, -25}, {-50, 25}, {0, 25}}},
        {"quarter about the lower left, anticlockwise, half way",
         Image::FillMethod::Radial90,
         0,
         false,
         0.5f,
         {{-50, -25}, {50, -25}, {50, 25}, {0, 25}}},
        {"quarter about the upper right, whole",
         Image::FillMethod::Radial90,
         2,
         true,
         1,
         {{50, 25}, {50, -25}, {-50, -25}, {-50, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* image = Add<Image>(c.what, canvas->rectTransform(), {100, 50});
        image->SetSprite(sprite);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        RunFrames(1);
        const UIMesh& mesh = image->canvasRenderer().mesh();
        ASSERT_EQ(mesh.vertices.size(), c.points.size());
        // A fan of n points has n - 2 triangles: the 5 points of the first case give 9 indices.
        EXPECT_EQ(mesh.indices.size(), (c.points.size() - 2) * 3);
        // The points come out of angles, so they are compared with a tolerance.
        for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(mesh.vertices[i].position, c.points[i]);
        // Shifts x from -50..50 to 0..1: the first case has its second point at x 0, the middle of
        // the texture at 0.5.
        EXPECT_NEAR(mesh.vertices[1].uv0.x, (c.points[1].x + 50) / 100, 1e-4);
    }
}

TEST_F(CanvasUpdateTest, NativeAndPreferredSizesComeFromTheSprite) {
    // At 200 pixels to the unit, twice the density used above, 80 x 40 pixels come to 40 x 20 on
    // the canvas.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>("t", 128, 128), {0, 0, 80, 40}, {0.5f, 0.5f}, 200);
    auto* image = Add<Image>("native", canvas->rectTransform());
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta(), (Vector2{40, 20}));
    auto* fitted = Add<Image>("fitted", canvas->rectTransform());
    fitted->SetSprite(sprite);
    auto* fitter = fitted->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RunFrames(1);
    // Only the height is fitted, so the width keeps the 100 it was created with beside the
    // sprite's 20.
    EXPECT_EQ(fitted->rectTransform().rect().size(), (Vector2{100, 20}));

    auto* raw = Add<RawImage>("raw", canvas->rectTransform());
    raw->SetTexture(std::make_shared<Texture2D>("photo", 300, 200));
    raw->SetUvRect({0.5f, 0, 0.5f, 0.5f});
    raw->SetNativeSize();
    // A raw image has no sprite and no pixel density. Its native size is the part of the texture
    // it shows: half of 300 by half of 200.
    EXPECT_EQ(raw->rectTransform().sizeDelta(), (Vector2{150, 100}));
    RunFrames(1);
    EXPECT_EQ(raw->canvasRenderer().mesh().vertices[0].uv0, (Vector4{0.5f, 0}));
    // The upper corner is the rectangle's origin plus its size: 0.5 + 0.5 and 0 + 0.5.
    EXPECT_EQ(raw->canvasRenderer().mesh().vertices[2].uv0, (Vector4{1, 0.5f}));
}

// Values differing from the defaults are set on a parent and its child, then looked for on the
// copies.
TEST_F(CanvasUpdateTest, CopiesOfAnInterfaceTreeKeepTheirComponentsAndFields) {
    UiTemplateTypes::Register();
    auto* panel = Add<Image>("panel", canvas->rectTransform(), {300, 200});
    panel->SetType(Image::Type::Filled);
    panel->SetFillAmount(0.5f);
    panel->SetColor({1, 0, 0, 1});
    panel->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* group = Add<CanvasGroup>("group", panel->transform());
    group->SetAlpha(0.25f);

    GameObject* copy = GameObject::Instantiate(panel->gameObject(), &canvas->rectTransform());
    auto* image = copy->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    ASSERT_NE(copy->GetComponent<Mask>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<Mask>()->showMaskGraphic());
    // An image brings its own renderer when it is added. A copy that took over the original's as
    // well would hold two.
    EXPECT_EQ(copy->GetComponents<CanvasRenderer>().size(), 1u);
    const auto* copiedGroup = copy->transform().GetChild(0)->gameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(copiedGroup, nullptr);
    EXPECT_EQ(copiedGroup->alpha(), 0.25f);
    RunFrames(1);
    // The copy is live and not just equal in its fields: it is built by the next update, half
    // filled and so still a single quad.
    EXPECT_EQ(image->canvasRenderer().mesh().vertices.size(), 4u);
}

}  // namespace
}  // namespace engine::testing

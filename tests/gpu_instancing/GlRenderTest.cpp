// Whole frames of the instance mesh engine rendered offscreen through GL with the instanced
// default shader: opaque billboards cover their projected rectangles and culled or invisible ones
// nothing, a flip-book frame shows its quarter of a checker texture, a two-bone skinned quad bends
// with its clip, and a LOD set whose instances all sit in one member's group draws the member the
// kernels choose, with each frame's compute on either device; and hand-made tables on either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gl/OffscreenRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ContentTypes.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/InstanceMeshFixture.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "support/GlTestDevice.h"

namespace GPUInstance {
namespace {

using engine::Color32;
using engine::Quaternion;
using engine::Vector3;
using engine::gl::RenderedImage;

// The render is square, which fits the camera aspect of 1 set in SetUp; a different width and
// height would stretch the picture away from what Projected computes.
constexpr int kSize = 64;
// Equal to the camera's background colour of {0, 0, 0, 1} once stored as bytes, so a pixel with
// this value is one that no draw has touched.
const Color32 kBackground{0, 0, 0, 255};

// The GL device of the program, opened once; the engine's buffers stay on the CPU executor.
std::shared_ptr<engine::gl::GlDevice> Device() {
    // The guard is still alive while the return expression is evaluated, so the GL device is
    // fetched with GL chosen, and the choice ends with this function.
    qotest::UseGpuDevice gl(engine::GpuDeviceChoice::Gl);
    return engine::GpuDevice::Gl();
}

// A pixel rectangle, x0 <= x < x1 and y0 <= y < y1.
struct PixelRect {
    int x0, y0, x1, y1;
    // A positive margin shrinks the rectangle and a negative one grows it. For x0 = 36 and x1 =
    // 50, margin 1 accepts x from 37 to 48 and margin -1 accepts 35 to 50.
    bool Contains(int x, int y, int margin) const { return x >= x0 + margin && x < x1 - margin && y >= y0 + margin && y < y1 - margin; }
};

// Holds the offscreen target and the camera that the tests share. A test places instances, calls
// Frame, then compares pixels at places that Projected works out from the same camera, so no pixel
// coordinate is written by hand.
class GlRenderTest : public checks::InstanceMeshFixture {
protected:
    void SetUp() override {
        InstanceMeshFixture::SetUp();
        // Saved before the assertion below can leave SetUp, because TearDown writes this value
        // back even when SetUp has failed.
        skinWeights = engine::QualitySettings::skinWeights();
        render = engine::gl::OffscreenRender::Open(Device());
        ASSERT_TRUE(render) << engine::GpuDevice::openError();
        // As the client's start-up does: the program on both devices and the default shader's GL program.
        ContentTypes::Register();
        auto* holder = engine::GameObject::Create("camera");
        camera = holder->AddComponent<engine::Camera>();
        // From distance 10 with a 60 degree view, the half height seen at z = 0 is 10 * tan(30) =
        // 5.77 units, so one world unit there covers about 5.54 of the 64 pixels.
        camera->transform().SetPosition({0, 0, -10});
        camera->SetFieldOfView(60);
        camera->SetAspect(1);
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        render.reset();
        // The skin weight setting is global to the process, so a test that changes it would
        // otherwise affect the tests that run after it.
        engine::QualitySettings::SetSkinWeights(skinWeights);
        InstanceMeshFixture::TearDown();
    }

    // One frame's compute and draws, then the render of them.
    RenderedImage Frame() {
        // Clearing comes before the update, so that the render holds only the draws this update
        // issues and none left from the frame before.
        engine::Graphics::ClearFrame();
        // The clock and the step given to the engine advance by the same amount. Tests that need
        // an animation to stand still therefore set its speed to 0.
        engine::MonotonicClock::Advance(0.016);
        engine.Update(0.016f);
        auto image = render->Render(*camera, kSize, kSize);
        // An ASSERT cannot be used in a function that returns a value. On failure the caller gets
        // an image without pixels, which is why the tests check the pixels before they call At.
        EXPECT_TRUE(image);
        return image ? *image : RenderedImage{};
    }

    // Where a world-space axis-aligned square in the z = 0 plane lands on the render.
    PixelRect Projected(const Vector3& centre, float half) const {
        const engine::Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
        const auto pixel = [&](float x, float y) {
            // The full projection is applied, so the result follows whatever position the camera
            // has at the time of the call; move the camera before asking for a place.
            const engine::Vector4 clip = vp * engine::Vector4(x, y, centre.z, 1);
            // Dividing by w gives -1 to 1, which is mapped to 0 to 64. The y axis is not flipped,
            // so row 0 is the bottom of the picture.
            return std::pair{(clip.x / clip.w + 1) * 0.5f * kSize, (clip.y / clip.w + 1) * 0.5f * kSize};
        };
        const auto [x0, y0] = pixel(centre.x - half, centre.y - half);
        const auto [x1, y1] = pixel(centre.x + half, centre.y + half);
        // Rounding matches the rule that a pixel is covered when its centre is. A square centred
        // at x = 2 with half size 1.25 spans 36.16 to 50.01, which becomes 36 and 50, so the
        // pixels 36 to 49 belong to it.
        return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
                static_cast<int>(std::lround(y1))};
    }

    // A billboard (the unit plane) at `position`, scaled, tinted.
    Record Billboard(const MeshType& type, const Vector3& position, float scale, const Color32& tint) {
        Record r = NewRecord(type);
        r.position = position;
        r.scale = {scale, scale, scale};
        r.set_props_color32(tint);
        engine.Set(r);
        // The record is handed back so that a test can change it and pass it to the engine again
        // under the same id.
        return r;
    }

    std::shared_ptr<MeshType> PlaneType(const std::shared_ptr<engine::Texture2D>& texture = nullptr) {
        // Each call makes its own material, so two calls give two mesh types even though both use
        // the plane. A null texture leaves the material's _MainTex as NewMaterial set it.
        auto material = NewMaterial();
        if (texture) material->SetTexture("_MainTex", texture);
        return engine.AddInstancedMesh(BaseMeshLibrary::CreatePlane(), material, engine::ShadowCastingMode::Off, false);
    }

    static std::shared_ptr<engine::Texture2D> Solid(const Color32& colour) {
        // With a single texel, the sampled colour is the same at every texture coordinate, so the
        // test needs no care about UVs or filtering.
        auto texture = std::make_shared<engine::Texture2D>("solid", 1, 1);
        texture->SetPixel(0, 0, colour.ToColor());
        return texture;
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::gl::OffscreenRender> render;
    engine::SkinWeights skinWeights{};
};

// A frame's compute on either device: the CPU executor (its tables uploaded for the draws) or the
// GL device (its own buffers bound as they are).
class GlFrameRenderTest : public GlRenderTest, public ::testing::WithParamInterface<engine::GpuDeviceChoice> {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        // The device is chosen only after the base SetUp, and before the test body calls Init, so
        // the engine's tables are created on the device under test.
        use.emplace(GetParam());
    }
    void TearDown() override {
        // The base is torn down first, while the chosen device is still in force; the choice is
        // dropped only afterwards.
        GlRenderTest::TearDown();
        use.reset();
    }

    // Optional because the choice has to begin and end at set points within SetUp and TearDown,
    // not with the fixture object's own lifetime.
    std::optional<qotest::UseGpuDevice> use;
};

INSTANTIATE_TEST_SUITE_P(Devices, GlFrameRenderTest, ::testing::Values(engine::GpuDeviceChoice::Cpu, engine::GpuDeviceChoice::Gl),
                         [](const ::testing::TestParamInfo<engine::GpuDeviceChoice>& info) {
                             // The name becomes the last part of the test's name, where googletest
                             // accepts only letters, digits and underscores.
                             return std::string(info.param == engine::GpuDeviceChoice::Gl ? "Gl" : "Cpu");
                         });

TEST_P(GlFrameRenderTest, OpaqueBillboardsCoverTheirRectanglesAndCulledOrInvisibleOnesNothing) {
    Init();
    // Two mesh types, so the second group's instances start past the first's in the drawn ids.
    const std::shared_ptr<MeshType> types[2] = {PlaneType(), PlaneType()};
    struct Board {
        int type;
        Vector3 position;
        float scale;
        Color32 tint;
        bool shown;
    };
    // The boards do not overlap on screen, so each pixel has at most one board that may colour it
    // and the draw order does not matter.
    const Board boards[] = {
        {1, {-3, 2, 0}, 2, {255, 0, 0, 255}, true},
        {0, {2, 1.5f, 0}, 2.5f, {0, 255, 0, 255}, true},
        {1, {0, -3, 0}, 1.5f, {0, 0, 255, 255}, true},
        {0, {-0.5f, 4, 0}, 1, {0, 255, 255, 128}, true},  // its alpha reaches the framebuffer as it is
        {0, {5, -3, 0}, 1, {255, 255, 0, 255}, false},  // outside the culling camera's frustum
        {1, {-3, -2.5f, 0}, 1.5f, {255, 0, 255, 255}, false},  // invisible
    };
    for (const Board& b : boards) {
        Record r = Billboard(*types[b.type], b.position, b.scale, b.tint);
        // Billboard has already stored this board as visible; the second Set hides it, so the test
        // also covers an instance whose visibility changes before the first frame.
        if (&b == &boards[5]) {
            r.set_Invisible(true);
            engine.Set(r);
        }
    }
    // The culling camera sees a narrower view than the rendered one: the yellow board lies outside it.
    auto* cull = engine::GameObject::Create("culling")->AddComponent<engine::Camera>();
    cull->transform().SetPosition({0, 0, -10});
    cull->SetFieldOfView(60);
    // At z = 0 this camera sees x up to 5.77 * 0.6 = 3.46. The yellow board spans 4.5 to 5.5,
    // outside this view but inside the rendered one, so it would show up if culling failed to drop
    // it.
    cull->SetAspect(0.6f);
    engine.FrustumCamera = cull;

    const RenderedImage image = Frame();
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(kSize * kSize));
    // The transform table has a GL buffer exactly when GL is the parameter. Without this check
    // both runs could use one device and still give the right picture.
    EXPECT_EQ(engine.Buffer("transformBuffer")->glBuffer() != nullptr, GetParam() == engine::GpuDeviceChoice::Gl)
        << "the tables live on the device under test";
    std::vector<PixelRect> rects;
    // The plane is one unit wide, so half the scale is half the board's side.
    for (const Board& b : boards) rects.push_back(Projected(b.position, 0.5f * b.scale));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool inside = false;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                // A board that must not show is skipped before it can set inside, so its pixels
                // are held to the background colour like any empty place.
                if (!boards[i].shown) continue;
                if (rects[i].Contains(x, y, 1)) {
                    EXPECT_EQ(image.At(x, y), boards[i].tint) << "board " << i << " at " << x << ", " << y;
                }
                // Pixels more than one inside an edge must have the tint, and pixels more than one
                // outside must be background. The thin band between is left unchecked, since
                // rounding may decide it either way.
                inside = inside || rects[i].Contains(x, y, -1);
            }
            if (!inside) {
                EXPECT_EQ(image.At(x, y), kBackground) << "nothing drawn at " << x << ", " << y;
            }
        }
    }
}

TEST_P(GlFrameRenderTest, AFlipBookFrameShowsItsQuarterOfACheckerTexture) {
    Init();
    // Texels from the lower-left: red, green / blue, white.
    auto checker = std::make_shared<engine::Texture2D>("checker", 2, 2);
    const Color32 quarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // The index maps to column i % 2 and row i / 2, so i = 2 is texel (0, 1), the upper left one,
    // in blue.
    for (int i = 0; i < 4; ++i) checker->SetPixel(i % 2, i / 2, quarters[i].ToColor());
    // Point filtering keeps each quarter one flat colour; blending between texels would mix in
    // neighbouring quarters near the board's edges.
    checker->SetFilterMode(engine::FilterMode::Point);
    // Frame k shows quarter k: tiling a half, offset by the quarter's corner; colours unused.
    std::vector<TextureUVAnimation::Frame> frames(4);
    // For k = 3 the offset is (0.5, 0.5), so the board's UVs cover 0.5 to 1 on both axes, which is
    // the white texel alone.
    for (int k = 0; k < 4; ++k) frames[static_cast<std::size_t>(k)] = {{0.5f * static_cast<float>(k % 2), 0.5f * static_cast<float>(k / 2)}, {0.5f, 0.5f}, {1, 1, 1, 1}};
    const TextureAnimationLibrary library({TextureUVAnimation(frames, 0)});
    engine.InitializeTextureAnimationsBuffer(library);
    const auto type = PlaneType(checker);
    Record r = NewRecord(*type);
    r.scale = {6, 6, 6};
    r.set_props_animationID(library.Animations()[0].animation_id);
    r.set_props_IsTextureAnimation(true);
    r.set_props_AnimationSpeed(0);  // the clock stands at the frame below
    r.set_props_color32({255, 255, 255, 255});
    for (int k = 0; k < 4; ++k) {
        // Four frames share 10000 ticks, 2500 each, and 1200 more lands near the middle of a
        // frame, away from its borders. For k = 2 the clock is 6200, and 6200 / 2500 = 2.48
        // selects frame 2.
        r.set_props_instanceTicks(static_cast<std::uint32_t>(2500 * k + 1200));  // a flip-book's clock runs over one second
        r.DirtyFlags = DirtyFlag::All;
        engine.Set(r);
        const RenderedImage image = Frame();
        ASSERT_FALSE(image.pixels.empty());
        const PixelRect board = Projected({0, 0, 0}, 3);
        // Two opposite corners and the centre are sampled. If the tiling were ignored, the corners
        // would show red and white in every frame instead of the one expected quarter.
        for (const auto& [x, y] : {std::pair{board.x0 + 2, board.y0 + 2}, std::pair{(board.x0 + board.x1) / 2, (board.y0 + board.y1) / 2},
                                   std::pair{board.x1 - 3, board.y1 - 3}})
            EXPECT_EQ(image.At(x, y), quarters[k]) << "frame " << k << " at " << x << ", " << y;
    }
}

TEST_P(GlFrameRenderTest, ATwoBoneSkinnedQuadBendsWithItsClip) {
    Init();
    // A quad two units tall: its lower half follows bone 0 at the origin, its upper half bone 1
    // one unit up, whose clip turns it a quarter about z.
    auto mesh = std::make_shared<engine::Mesh>("hinge");
    mesh->SetVertices({{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    mesh->SetUV(std::vector<engine::Vector2>(6, {0.5f, 0.5f}));
    std::vector<engine::BoneWeight> weights(6);
    for (std::size_t v = 0; v < 6; ++v) {
        // Only the top row, vertices 4 and 5, follows bone 1. The middle row at y = 1 stays with
        // bone 0 and forms the hinge, so the upper half is stretched between a fixed edge and a
        // moving one.
        weights[v].boneIndex0 = v >= 4 ? 1 : 0;
        weights[v].weight0 = 1;
    }
    mesh->SetBoneWeights(weights);
    // Bone 1's bind pose moves the mesh down by 1, which puts the hinge at the bone's origin. The
    // vertex (0.5, 2) becomes (0.5, 1), and the unturned bone at height 1 puts it back at (0.5,
    // 2).
    mesh->SetBindposes({engine::Matrix4x4::identity(), engine::Matrix4x4::TRS({0, -1, 0}, Quaternion(), {1, 1, 1})});
    engine::QualitySettings::SetSkinWeights(engine::SkinWeights::TwoBones);
    auto material = NewMaterial();
    material->SetTexture("_MainTex", Solid({0, 255, 0, 255}));
    const auto type = engine.AddInstancedMesh(mesh, material, engine::ShadowCastingMode::Off, false);

    auto controller = std::make_shared<GPUAnimation::AnimationController>();
    controller->name = "hinge";
    // Bone 0 is the root, marked by -1, and bone 1 hangs from it. The instance records below must
    // repeat the same chain through their parentID.
    controller->bone_parents = {-1, 0};
    controller->bone_names = {"lower", "upper"};
    controller->BoneLODLevels = std::vector<std::int32_t>{0, 0};
    for (int b = 0; b < 2; ++b) {
        auto clip = std::make_shared<GPUAnimation::BoneAnimation>();
        clip->Init(2, 1);
        const Vector3 at = b == 0 ? Vector3{0, 0, 0} : Vector3{0, 1, 0};
        clip->SetKey(0, at, Quaternion(), {1, 1, 1});
        // Only bone 1 turns. Its top right corner (0.5, 2) is (0.5, 1) from the hinge, turns to
        // (-1, 0.5) and ends at (-1, 1.5), so the upper half points left.
        clip->SetKey(1, at, b == 0 ? Quaternion() : Quaternion::AngleAxis(90, {0, 0, 1}), {1, 1, 1});
        controller->bone_animations.push_back(clip);
    }
    auto bend = std::make_shared<GPUAnimation::Animation>();
    bend->name = "bend";
    // One entry per bone, in bone order, each an index into the controller's bone_animations
    // filled above.
    bend->animations_indices = {0, 1};
    controller->animations = {bend};
    controller->Initialize();
    engine.InitializeAnimationsBuffer(std::vector{controller});

    Record quad = NewRecord(*type);
    quad.skeletonID = engine.skeletons().GetNewSkeletonID();
    quad.set_props_animationID(bend->GPUAnimationID);
    quad.set_props_AnimationSpeed(0);
    quad.set_props_AnimationPlayOnce(true);
    quad.set_props_instanceTicks(0);
    quad.set_props_color32({255, 255, 255, 255});
    engine.Set(quad);
    // The first bone takes the quad as its parent, and the loop's last line makes each bone the
    // parent of the next, which gives quad, lower bone, upper bone.
    std::int32_t parent = quad.id;
    for (int b = 0; b < 2; ++b) {
        InstanceData<BoneProperties> bone(*type, false);
        bone.id = engine.IDs().GetNewID();
        bone.parentID = parent;
        // The bones share the quad's property slot, so they read the same clip and clock. That is
        // why the later Set of the quad alone is enough to bend the mesh.
        bone.propertyID = quad.propertyID;
        bone.skeletonID = quad.skeletonID;
        bone.set_IsBone(true);
        // The bones carry transforms for the skinning and must not be drawn as instances of the
        // mesh themselves.
        bone.set_Invisible(true);
        bone.set_BoneIndex(b);
        bone.set_BoneType(type->groupID());
        engine.Set(bone);
        parent = bone.id;
    }
    // Level with the hinge and closer than in SetUp: at distance 6 a unit covers about 9.24
    // pixels. This has to precede the pixel lookups below, which read the camera when called.
    camera->transform().SetPosition({0, 1, -6});

    const auto pixel = [&](const Vector3& world) {
        // With a half size of 0 both corners fall on the same point, so either one is the pixel of
        // that world position.
        const PixelRect r = Projected(world, 0);
        return std::pair{r.x0, r.y0};
    };
    const Color32 green{0, 255, 0, 255};
    const RenderedImage straight = Frame();
    ASSERT_FALSE(straight.pixels.empty());
    const auto [topX, topY] = pixel({0, 1.7f, 0});
    // Where the upper half's middle, 0.8 above the hinge, goes once the clip has turned it.
    const Vector3 turned =
        engine::Matrix4x4::TRS({0, 1, 0}, Quaternion::AngleAxis(90, {0, 0, 1}), {1, 1, 1}).MultiplyPoint3x4({0, 0.8f, 0});
    // The point (0, 0.8) above the hinge turns to (-0.8, 0), which is (-0.8, 1) in the world. The
    // straight quad reaches only x = -0.5, so this place is empty before the bend.
    const auto [leftX, leftY] = pixel(turned);
    const auto [lowX, lowY] = pixel({0, 0.4f, 0});
    EXPECT_EQ(straight.At(topX, topY), green) << "the upper half stands straight at the clip's start";
    EXPECT_EQ(straight.At(leftX, leftY), kBackground);
    EXPECT_EQ(straight.At(lowX, lowY), green);

    // Just short of the clip's end, where bone 1 has all but finished its quarter turn.
    quad.set_props_instanceTicks(9999);
    // Only the clock has changed since the last Set, so only that field is marked for writing.
    quad.DirtyFlags = DirtyFlag::props_InstanceTicks;
    engine.Set(quad);
    const RenderedImage bent = Frame();
    ASSERT_FALSE(bent.pixels.empty());
    EXPECT_EQ(bent.At(topX, topY), kBackground) << "the upper half has turned away";
    EXPECT_EQ(bent.At(leftX, leftY), green) << "turned about the hinge";
    EXPECT_EQ(bent.At(lowX, lowY), green) << "the lower half stays";
}

TEST_P(GlFrameRenderTest, AMemberOfALodSetDrawsWhenItsInstancesSitInAnotherMembersGroup) {
    Init();
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const auto near = PlaneType(Solid(red));
    const auto far = PlaneType(Solid(green));
    const float ratios[5] = {0.5f, 0, 0, 0, 0};
    // Level 0 is red and all the other levels are the green type, so the colour on screen tells
    // whether level 0 or a lower level of detail was chosen.
    engine.AddInstanceLOD(near, far, far, far, far, ratios);
    // The distance of 10 used for the level choice is measured from this camera.
    engine.FrustumCamera = camera;
    // Radius 4 at distance 10 is 0.4 of the distance: below level 0's ratio, so level 1 draws it.
    Billboard(*near, {0, 0, 0}, 4, {255, 255, 255, 255});
    // No instance was added to the far type itself, yet it has to be drawn, because an instance of
    // the near type may be sent to it.
    ASSERT_TRUE(engine.ShouldRender(far->groupID()));
    const RenderedImage image = Frame();
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(image.At(kSize / 2, kSize / 2), green) << "the far member draws the near member's instance";
}

// Tables written by hand, without the engine: the draw reads them the same from either device.
TEST_F(GlRenderTest, HandMadeTablesDrawTheSameFromEitherDevice) {
    const Color32 tints[2] = {{255, 128, 0, 255}, {0, 64, 255, 255}};
    const Vector3 places[2] = {{-2, 0, 0}, {2, 1, 0}};
    std::vector<RenderedImage> images;
    for (const auto device : {engine::GpuDeviceChoice::Cpu, engine::GpuDeviceChoice::Gl}) {
        // Declared first in the loop body, so the buffers are made under this device, and the
        // guard is destroyed after the other locals.
        qotest::UseGpuDevice use(device);
        const auto table = [](int count, int stride, auto values) {
            auto buffer = std::make_shared<engine::ComputeBuffer>(count, stride);
            buffer->SetData(std::as_bytes(std::span(values)), 0);
            return buffer;
        };
        // Group 1 draws ids 2 and 1, in that order, from slot 0.
        std::vector<instance_data> records(3);
        std::vector<instance_properties> properties(3);
        // Ids start at 1, so slot 0 stays empty in each table. The three ids take two matrices
        // each, and ObjectToWorldIndex picks the one the draw reads.
        std::vector<GPUInstanceBoneMatrix4x4> matrices(6);
        for (int id = 1; id <= 2; ++id) {
            records[static_cast<std::size_t>(id)].propertyID = id;
            properties[static_cast<std::size_t>(id)].tiling = {1, 1};
            properties[static_cast<std::size_t>(id)].color = InstancePacking::ColorWord(tints[id - 1]);
            matrices[static_cast<std::size_t>(ObjectToWorldIndex(id))] =
                GPUInstanceBoneMatrix4x4(engine::Matrix4x4::TRS(places[id - 1], Quaternion(), {2, 2, 2}));
        }
        auto material = NewMaterial();
        material->SetInt("groupID", 1);
        // The zeros make every group start at slot 0 of the id table, so group 1 reads its ids
        // from the beginning.
        material->SetBuffer("groupDataBuffer", table(maxMeshTypes, 4, std::vector<std::int32_t>(maxMeshTypes, 0)));
        // Instance 0 maps to id 2 and instance 1 to id 1. A draw that used the instance number
        // itself as an id would read the empty slot 0 and never show id 2.
        material->SetBuffer("instanceIDBuffer", table(2, 4, std::vector<std::int32_t>{2, 1}));
        material->SetBuffer("transformBuffer", table(3, instance_data::kByteStride, records));
        material->SetBuffer("object2WorldBuffer", table(6, GPUInstanceBoneMatrix4x4::kByteStride, matrices));
        material->SetBuffer("propertyBuffer", table(3, instance_properties::kByteStride, properties));
        auto args = std::make_shared<engine::ComputeBuffer>(10, 4, engine::ComputeBufferType::IndirectArguments);
        const std::vector<std::uint32_t> words{6, 2, 0, 0, 0};
        // The arguments are written from element 5, leaving the first five words for another set.
        // Five words of 4 bytes give the byte offset 20 passed to the draw below.
        args->SetData(std::as_bytes(std::span(words)), 5);
        engine::Graphics::ClearFrame();
        // The five words read here ask for 6 indices, the plane's two triangles, and 2 instances,
        // with all start offsets at 0.
        engine::Graphics::DrawMeshInstancedIndirect(BaseMeshLibrary::CreatePlane(), 0, material, MeshType::kDrawBounds, args, 20);
        auto image = render->Render(*camera, kSize, kSize);
        ASSERT_TRUE(image);
        for (int i = 0; i < 2; ++i) {
            const PixelRect board = Projected(places[i], 1);
            EXPECT_EQ(image->At((board.x0 + board.x1) / 2, (board.y0 + board.y1) / 2), tints[i]) << "instance " << i + 1;
        }
        images.push_back(*image);
    }
    // The whole pictures must match, not just the two sampled centres; index 0 is the CPU run and
    // index 1 the GL run.
    EXPECT_EQ(images[0].pixels, images[1].pixels);
}

TEST_P(GlFrameRenderTest, ADrawThatCannotBeMadeIsSkippedAndLoggedAndTheRestDraw) {
    // Each case holds a function instead of a finished type, because the type can be made only
    // after that round's Init.
    const struct {
        const char* why;
        std::function<std::shared_ptr<MeshType>()> make;
        const char* error;
    } cases[] = {
        {"a shader without a GL program",
         [this] {
             auto material = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Test/NoGlProgram"));
             material->SetEnableInstancing(true);
             return engine.AddInstancedMesh(BaseMeshLibrary::CreatePlane(), material, engine::ShadowCastingMode::Off, false);
         },
         "shader Test/NoGlProgram has no GL program"},
        {"a mesh that lost triangles after its registration",
         [this] {
             auto type = PlaneType();
             // The type was registered with the plane's 6 indices and the mesh now has 3, so the
             // draw arguments ask for more than the mesh holds.
             type->shared_mesh()->SetTriangles({0, 2, 1});
             return type;
         },
         "its arguments reach past its mesh's indices or vertices"},
        {"a material without one of the buffers the program reads",
         [this] {
             auto type = PlaneType();
             type->mData().InstancedMaterial->SetBuffer("propertyBuffer", nullptr);
             return type;
         },
         "the material has no live buffer for the storage block propertyBuffer"},
    };
    for (const auto& c : cases) {
        // Each case runs on a newly started engine, paired with the Dispose at the end of the
        // loop, so a refused type does not stay registered for the next case.
        Init();
        const auto drawn = PlaneType(Solid({0, 0, 255, 255}));
        const auto refused = c.make();
        Billboard(*drawn, {0, 0, 0}, 2, {255, 255, 255, 255});
        // This board spans x from 2 to 4 and the accepted one -1 to 1, so the picture shows
        // separately whether each was drawn.
        Billboard(*refused, {3, 0, 0}, 2, {255, 255, 255, 255});
        // Recording starts after the setup, so the count below covers only what the frame logs.
        engine::testing::LogRecorder log;
        const RenderedImage image = Frame();
        ASSERT_FALSE(image.pixels.empty()) << c.why;
        EXPECT_EQ(image.At(kSize / 2, kSize / 2), (Color32{0, 0, 255, 255})) << c.why;
        const PixelRect skipped = Projected({3, 0, 0}, 1);
        EXPECT_EQ(image.At((skipped.x0 + skipped.x1) / 2, (skipped.y0 + skipped.y1) / 2), kBackground) << c.why;
        const auto texts = log.AllTexts();
        // Exactly one match is required: the refusal must be reported, and not more than once in
        // the frame. Other messages are allowed.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(c.error) != std::string::npos; }), 1)
            << c.why;
        engine.Dispose();
    }
}

TEST_F(GlRenderTest, ASizeOutsideTheFramebufferLimitsIsRefused) {
    // The sizes cover a zero width, a negative height and a width one above the maximum, so both
    // ends of the permitted range are tried.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{engine::gl::OffscreenRender::kMaxSize + 1, 4}}) {
        // A new recorder for each size, so the count of one error applies to that call alone.
        engine::testing::LogRecorder log;
        EXPECT_FALSE(render->Render(*camera, w, h)) << w << " x " << h;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    }
}

}  // namespace
}  // namespace GPUInstance

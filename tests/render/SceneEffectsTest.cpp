// The small scene effects: a lantern's ramps along its curve, the vertical spin, and the copies
// scattered over a mesh along its merged normals, with the merging rule itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/CreateGOWithNormalDirCtr.h"
#include "render/LanternEffect.h"
#include "render/Rotate.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::Vector3;
using engine::testing::ExpectNear;

// Drives three scene components and reads back the light, transforms and created objects they
// change. The lantern and spin tests set public fields, let a counted number of frames pass and
// compare with values worked out from the frame length. The scatter tests run no frames: they call
// Filter, Create and Clean directly on a mesh built here. Expected times rest on this constant, so
// they hold while the scene fixture advances a frame by a sixtieth of a second.
constexpr float kFrame = 1.0f / 60;

// Holds a light and a lantern on separate objects, joined through the lantern's public field, so a
// test can change either side between frames.
class LanternEffectTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        light = engine::GameObject::Create("light")->AddComponent<engine::Light>();
        // 0.4 differs from the other levels in play (0, 0.01 and 2), so a ramp that starts
        // anywhere but at the light's present intensity gives wrong numbers.
        light->SetIntensity(0.4f);
        lantern = engine::GameObject::Create("lantern")->AddComponent<LanternEffect>();
        lantern->lantern = light;
        // An eased curve, so that a ramp that ignored it would show.
        lantern->lightCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
        // Half a second is 30 frames, which makes the timer after n frames n / 30.
        lantern->duration = 0.5f;
        lantern->maxIntensity = 2;
    }
    engine::Light* light = nullptr;
    LanternEffect* lantern = nullptr;
};

// Follows one lantern through closed, opening, held open and closing. The order matters, as each
// stage starts from the intensity the one before it left.
TEST_F(LanternEffectTest, AClosedLanternIsHeldAtZeroAndASwitchRampsAlongTheCurve) {
    RunFrames(3);
    EXPECT_EQ(light->intensity(), 0) << "before the first switch both ends are 0, not minIntensity";

    // The three closed frames wrote 0 to the light, so it is put back to 0.4 for the ramp up to
    // have a start other than 0.
    light->SetIntensity(0.4f);
    lantern->openLantern = true;
    const struct {
        int frames;  // since the switch
        float timer;
    } steps[] = {{1, kFrame / 0.5f}, {10, 10 * kFrame / 0.5f}, {29, 29 * kFrame / 0.5f}};
    // Frame counts in the table are totals, so the loop runs just the difference: 1, then 9, then
    // 19 frames.
    int ran = 0;
    for (const auto& s : steps) {
        RunFrames(s.frames - ran);
        ran = s.frames;
        // The timer is a fraction of the duration, not seconds: ten frames give 10 / 60 / 0.5 =
        // 0.333.
        EXPECT_NEAR(lantern->timer, s.timer, 1e-4f) << s.frames;
        // The ramp is start + (end - start) * curve, here 0.4 + (2 - 0.4) * curve. On frame 10 a
        // straight ramp would stand at 0.933, which the eased curve does not give.
        EXPECT_NEAR(light->intensity(), 0.4f + 1.6f * lantern->lightCurve.Evaluate(lantern->timer), 1e-5f) << s.frames;
    }
    EXPECT_TRUE(lantern->isOn);
    // 29 + 5 = 34 frames, four past the end of the 30-frame ramp.
    RunFrames(5);
    EXPECT_FLOAT_EQ(light->intensity(), 2) << "maxIntensity after the duration, and held";

    lantern->openLantern = false;
    // The change of switch is picked up during a frame, so one has to run before the new ends of
    // the ramp can be read.
    RunFrames(1);
    EXPECT_FLOAT_EQ(lantern->startIntensity, 2) << "the ramp down starts where the light is";
    EXPECT_FLOAT_EQ(lantern->endIntensity, 0.01f);
    // With the frame above this makes 31, one more than the ramp needs, so rounding in the summed
    // timer cannot leave it just short of its end.
    RunFrames(30);
    EXPECT_NEAR(light->intensity(), 0.01f, 1e-6f);
}

// Dividing the frame time by the duration would give infinity here, and NaN once the frame time is
// 0 as well. The two halves of the test cover these two cases.
TEST_F(LanternEffectTest, ADurationOfZeroReachesTheEndAtOnce) {
    lantern->duration = 0;
    lantern->openLantern = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->intensity(), 2);
    // A time scale of 0 makes the frame time 0 while frames still run. A NaN timer would then
    // spread into the intensity through the curve.
    engine::Time::SetTimeScale(0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->intensity(), 2) << "no 0 ÷ 0 in a stopped frame";
    EXPECT_TRUE(std::isfinite(lantern->timer));
}

TEST_F(LanternEffectTest, WithoutALightItWarnsAndDoesNothing) {
    // Recording starts before the component exists, so a warning is caught whether it comes on
    // waking or in a frame.
    engine::testing::LogRecorder log;
    auto* dark = engine::GameObject::Create("dark")->AddComponent<LanternEffect>();
    dark->openLantern = true;
    RunFrames(2);
    // The whole list is compared after two frames, so a warning repeated in each frame would fail
    // as surely as none.
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              std::vector<std::string>{"dark : LanternEffect has no lantern light"});
    EXPECT_FALSE(dark->isOn);
}

class RotateTest : public engine::testing::SceneFixture {};

// Thirty frames are half a second, so the yaw goes from 20 to 20 + 100 * 0.5 = 70, and after a
// full second to 120.
TEST_F(RotateTest, ItTurnsAHundredDegreesASecondAboutTheVertical) {
    auto* spinner = engine::GameObject::Create("spinner");
    spinner->transform().SetEulerAngles({10, 20, 0});
    auto* rotate = spinner->AddComponent<Rotate>();
    RunFrames(30);
    // The component's own angle is checked beside the transform's: it already includes the
    // starting yaw and is not just the 50 degrees turned so far.
    EXPECT_NEAR(rotate->angle.y, 70, 1e-3f);
    const Vector3 now = spinner->transform().eulerAngles();
    EXPECT_NEAR(now.x, 10, 1e-3f) << "the pitch taken at start stays";
    EXPECT_NEAR(now.y, 70, 1e-3f);
    RunFrames(30);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 120, 1e-3f);
}

// A cube of side 2 around the origin with three vertices a corner, one for each face it touches,
// each with that face's normal.
std::shared_ptr<engine::Mesh> SplitCornerCube() {
    // Corner c owns vertices 3c to 3c + 2, 24 in all. The tests rely on this numbering to tell
    // which vertices merge.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick the sign of x, y and z, so corner 5 is (1, -1,
        // 1).
        const Vector3 at{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        // As the half side is 1, a single coordinate of the corner is already a unit face normal.
        // The three together point along the corner's diagonal.
        for (const Vector3& face : {Vector3(at.x, 0, 0), Vector3(0, at.y, 0), Vector3(0, 0, at.z)}) {
            vertices.push_back(at);
            normals.push_back(face);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("cube");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    return mesh;
}

// Puts the scatter component on one object and the mesh on another, the link between them being
// the renderer in MR.
class CreateGOWithNormalDirCtrTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterRenderLua();  // copies go through the component factory
        auto* model = engine::GameObject::Create("model");
        model->AddComponent<engine::MeshFilter>()->SetSharedMesh(SplitCornerCube());
        auto* holder = engine::GameObject::Create("holder");
        // The holder stands far from the origin so that copies placed in world space would show:
        // their local positions would be off by 100.
        holder->transform().SetPosition({100, 0, 0});
        scatter = holder->AddComponent<CreateGOWithNormalDirCtr>();
        scatter->MR = model->AddComponent<engine::MeshRenderer>();
        scatter->targetGO = engine::GameObject::Create("spike");
        scatter->Distance = 3;
        scatter->Scale = 0.5f;
    }
    // Swaps the mesh on the object that MR belongs to, so it must be called while MR is still set.
    // Without a second argument the mesh has no normals.
    void SetMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals = {}) {
        auto mesh = std::make_shared<engine::Mesh>("points");
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        scatter->MR->gameObject()->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    }
    CreateGOWithNormalDirCtr* scatter = nullptr;
};

TEST_F(CreateGOWithNormalDirCtrTest, ACubeWithSplitCornersGetsEightCopiesAlongTheCornerNormals) {
    const auto points = scatter->Filter();
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points come in the order of their first vertices, and each lists its vertices in
        // ascending order: point 2 is {6, 7, 8}.
        EXPECT_EQ(points[i].Indices, (std::vector<int>{static_cast<int>(3 * i), static_cast<int>(3 * i + 1),
                                                       static_cast<int>(3 * i + 2)}));
    }
    scatter->Create();
    ASSERT_EQ(scatter->AllCreatedGOS.size(), 8u);
    ASSERT_EQ(scatter->transform().childCount(), 8);
    for (int corner = 0; corner < 8; ++corner) {
        const engine::GameObject* copy = scatter->AllCreatedGOS[static_cast<std::size_t>(corner)].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), std::to_string(corner));
        // The same bit rule as in SplitCornerCube, which works because copy k is made from point
        // k.
        const Vector3 at{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vector3 normal = at.normalized();
        ExpectNear(copy->transform().up(), normal, 1e-5f);
        // For corner 7 the normal is about 0.577 on each axis, so the copy sits at 1 + 3 * 0.577 =
        // 2.732 on each.
        ExpectNear(copy->transform().localPosition(), at + normal * 3, 1e-5f);
        EXPECT_EQ(copy->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(copy->transform().parent(), &scatter->transform());
    }
    scatter->Create();
    EXPECT_EQ(scatter->AllCreatedGOS.size(), 16u) << "each Create adds copies";

    scatter->Clean();
    EXPECT_TRUE(scatter->AllCreatedGOS.empty());
    // No frame runs between Clean and this check, so a destruction put off to the end of the frame
    // would fail it.
    EXPECT_EQ(scatter->transform().childCount(), 0) << "destroyed at once";
}

TEST_F(CreateGOWithNormalDirCtrTest, AVertexJoinsEveryPointWhoseFirstVertexIsWithinTheDeviation) {
    // The deviation is 0.01, measured from a point's first vertex and not from its latest. In the
    // first case 0.0105 is 0.0025 from vertex 1 but 0.0105 from vertex 0, so it starts a new
    // point. In the third, 0.0075 is equally far from 0 and 0.015, so vertex 2 is listed in both
    // points.
    const struct {
        const char* what;
        std::vector<float> xs;
        std::vector<std::vector<int>> merged;
    } cases[] = {
        {"within the deviation of the first vertex", {0, 0.008f, 0.0105f}, {{0, 1}, {2}}},
        {"exactly at the deviation joins", {0, 0.01f}, {{0, 1}}},
        {"near two points joins both", {0, 0.015f, 0.0075f}, {{0, 2}, {1, 2}}},
        {"far apart stay apart", {0, 1, 2}, {{0}, {1}, {2}}},
    };
    for (const auto& c : cases) {
        std::vector<Vector3> vertices;
        for (const float x : c.xs) vertices.push_back({x, 0, 0});
        // These meshes carry no normals, so merging has to work from positions alone.
        SetMesh(vertices);
        const auto points = scatter->Filter();
        // Stops the test on a wrong count, since the loop below indexes the expected list by the
        // number of points found.
        ASSERT_EQ(points.size(), c.merged.size()) << c.what;
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].Indices, c.merged[i]) << c.what;
    }
}

TEST_F(CreateGOWithNormalDirCtrTest, OpposedNormalsGiveNoDirectionAndAMissingMeshOrTargetCreatesNothing) {
    // Both vertices share a place and merge into one point, whose normals add up to (0, 1, 0) +
    // (0, -1, 0) = 0. Such a sum has no direction to normalise.
    SetMesh({{1, 2, 3}, {1, 2, 3}}, {{0, 1, 0}, {0, -1, 0}});
    scatter->Create();
    ASSERT_EQ(scatter->AllCreatedGOS.size(), 1u);
    const engine::Transform& copy = scatter->AllCreatedGOS[0]->transform();
    EXPECT_EQ(copy.localPosition(), Vector3(1, 2, 3)) << "a zero normal pushes nothing";
    ExpectNear(copy.up(), {0, 1, 0}, 1e-6f);
    // Empties the list first, so that finding it empty at the end shows that the failing calls
    // added nothing.
    scatter->Clean();

    engine::testing::LogRecorder log;
    scatter->targetGO = nullptr;
    scatter->Create();
    // The target is still null here, yet the second call reports just the missing mesh: the mesh
    // is looked for before the target.
    scatter->MR = nullptr;
    scatter->Create();
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"holder : CreateGOWithNormalDirCtr has no targetGO",
                                        "holder : CreateGOWithNormalDirCtr finds no mesh on MR"}));
    EXPECT_TRUE(scatter->AllCreatedGOS.empty());
    EXPECT_TRUE(scatter->Filter().empty());
}

}  // namespace
}  // namespace Qolibs

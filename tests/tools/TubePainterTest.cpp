// The painter on injected mouse and keys: strokes into tubes of reduced points 10 units before
// the camera, the events listeners hear, undo and clear-all, gradient colours, settings that
// reach every tube, the debug points, and a painter that a listener destroys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDraws.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "tools/painter/TubeGradient.h"
#include "tools/painter/TubePainter.h"

namespace {

using engine::Color32;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

// Turns the painter's events into plain strings in heard, so that a test can compare which events
// came and in what order with one vector. Tests clear heard after their preparation to leave out
// the events that it raised.
class TubePainterTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto* eye = engine::GameObject::Create("eye");
        // The camera is tagged and in place before the painter is created; no test hands the
        // painter a camera.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        painter = engine::GameObject::Create("painter")->AddComponent<TubePainter>();
        Listen(*painter);
    }

    void Listen(TubePainter& target) {
        target.OnTubeCreated.AddListener([this](engine::TubeRenderer* tube) { heard.push_back("created " + tube->gameObject()->name()); });
        // The name is read inside the handler, so a tube must still be alive when its removal is
        // announced.
        target.OnTubeRemoved.AddListener([this](engine::TubeRenderer* tube) { heard.push_back("removed " + tube->gameObject()->name()); });
        target.OnTubeCountChanged.AddListener([this](int count) { heard.push_back("count " + std::to_string(count)); });
    }

    // The position is set before the button goes down, so the frame that starts the stroke already
    // sees the mouse at this place. Release leaves the position alone, so a stroke ends where it
    // last moved.
    static void Press(const Vector3& at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        RunFrames(1);
    }
    static void MoveTo(const Vector3& at) {
        Input::SetMousePosition(at);
        RunFrames(1);
    }
    static void Release() {
        Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    // The modifiers go down in the same frame as the key and come up with it. The last frame runs
    // with everything released, so that the next tap counts as a new press.
    static void Tap(std::initializer_list<KeyCode> held, KeyCode key) {
        for (KeyCode k : held) Input::SetKey(k, true);
        Input::SetKey(key, true);
        RunFrames(1);
        Input::SetKey(key, false);
        for (KeyCode k : held) Input::SetKey(k, false);
        RunFrames(1);
    }
    // A stroke through three points that do not lie on one line, so none is reduced away.
    void Stroke() {
        Press({100, 100, 0});
        MoveTo({200, 150, 0});
        MoveTo({300, 100, 0});
        Release();
    }
    // Gives the world point expected for a mouse position. The screen z is replaced by the depth
    // of 10 at which the painter places its points.
    Vector3 At(const Vector3& screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 10}); }

    engine::Camera* camera = nullptr;
    TubePainter* painter = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TubePainterTest, AClickWithoutMovementCreatesAndRemovesOneTube) {
    // The second round starts with two tubes, so the new one must be named Tube_2 and the count
    // must go to 3 and back to 2. This shows that the click removes its own tube and not an
    // earlier one.
    for (int before : {0, 2}) {
        SCOPED_TRACE(before);
        while (painter->TubeCount() < before) painter->CreateNewTube();
        heard.clear();
        Press({50, 50, 0});
        // The tube and the painting state exist from the press on, before any movement.
        EXPECT_TRUE(painter->IsPainting());
        Release();
        const std::string name = "Tube_" + std::to_string(before);
        EXPECT_EQ(heard, (std::vector<std::string>{"created " + name, "count " + std::to_string(before + 1), "removed " + name,
                                                   "count " + std::to_string(before)}));
        EXPECT_EQ(painter->TubeCount(), before);
        EXPECT_FALSE(painter->IsPainting());
        // The child count shows that the tube's object has left the painter too, not only its
        // entry in the list.
        EXPECT_EQ(painter->transform().childCount(), before);
    }
}

TEST_F(TubePainterTest, ADragTakesAPointPerMoveBeyondTheThresholdTenUnitsBeforeTheCamera) {
    // The press gives the first point, so with the two long moves three points are expected. The
    // short moves are measured from the last point taken, which keeps slow jitter from adding
    // points.
    Press({100, 100, 0});
    MoveTo({100.05f, 100, 0});  // 0.05 px: no point
    MoveTo({200, 150, 0});
    MoveTo({200, 150.08f, 0});  // 0.08 px from the last point: none
    MoveTo({300, 100, 0});
    Release();
    ASSERT_EQ(painter->TubeCount(), 1);
    engine::TubeRenderer* tube = painter->GetTube(0);
    ASSERT_EQ(tube->points().size(), 3u);
    engine::testing::ExpectNear(tube->points()[0], At({100, 100, 0}));
    engine::testing::ExpectNear(tube->points()[1], At({200, 150, 0}));
    engine::testing::ExpectNear(tube->points()[2], At({300, 100, 0}));
    // The camera stands at the origin looking along +z.
    for (const Vector3& point : tube->points()) EXPECT_NEAR(point.z, 10, 1e-4f);
    EXPECT_TRUE(tube->isDynamic());
    EXPECT_EQ(tube->gameObject()->transform().parent(), &painter->transform());
    EXPECT_NE(tube->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    // An index past the end or below zero gives null, so callers can ask without checking the
    // count first.
    EXPECT_EQ(painter->GetTube(1), nullptr);
    EXPECT_EQ(painter->GetTube(-1), nullptr);
}

TEST_F(TubePainterTest, PointsWithinTheToleranceOfTheirChordAreReducedAway) {
    Press({100, 100, 0});
    MoveTo({150, 100.5f, 0});  // far less than 0.15 world units off the line at depth 10
    MoveTo({200, 100, 0});
    Release();
    ASSERT_EQ(painter->TubeCount(), 1);
    // The middle point lies too close to the line between the others and is dropped; the two ends
    // stay.
    EXPECT_EQ(painter->GetTube(0)->points().size(), 2u);
}

TEST_F(TubePainterTest, TubeNamesCountFromTheTubeCountAndRepeatAfterARemoval) {
    painter->CreateNewTube();
    painter->CreateNewTube();
    // With Tube_0 gone the count is 1, so the next tube is again called Tube_1 while the old
    // Tube_1 still exists. A name therefore does not identify a tube.
    painter->RemoveTubeAt(0);
    painter->CreateNewTube();
    ASSERT_EQ(painter->TubeCount(), 2);
    EXPECT_EQ(painter->GetTube(0)->gameObject()->name(), "Tube_1");
    EXPECT_EQ(painter->GetTube(1)->gameObject()->name(), "Tube_1");
    // An index out of range and a null tube are ignored and leave the list as it is.
    painter->RemoveTubeAt(5);
    painter->RemoveTube(nullptr);
    EXPECT_EQ(painter->TubeCount(), 2);
}

TEST_F(TubePainterTest, UndoDuringAStrokeRemovesItsTubeAndStopsPainting) {
    // This finished stroke leaves Tube_0, which the undo below must not touch.
    Stroke();
    heard.clear();
    Press({10, 10, 0});
    MoveTo({60, 80, 0});
    ASSERT_TRUE(painter->IsPainting());
    // The mouse button stays down while the shortcut is pressed, so the undo falls in the middle
    // of the stroke.
    Input::SetKey(KeyCode::LeftControl, true);
    Input::SetKey(KeyCode::Z, true);
    RunFrames(1);
    EXPECT_FALSE(painter->IsPainting());
    EXPECT_EQ(heard, (std::vector<std::string>{"created Tube_1", "count 2", "removed Tube_1", "count 1"}));
    Input::SetKey(KeyCode::Z, false);
    Input::SetKey(KeyCode::LeftControl, false);
    // The button is still held here. Moving on must not begin a new tube, and the release must not
    // remove the same tube again, so heard stays at four entries.
    MoveTo({90, 20, 0});
    Release();
    EXPECT_EQ(painter->TubeCount(), 1);
    EXPECT_EQ(heard.size(), 4u);

    // Undo after the stroke removes the last tube; with none left it does nothing.
    Tap({KeyCode::RightControl}, KeyCode::Z);
    EXPECT_EQ(painter->TubeCount(), 0);
    heard.clear();
    Tap({KeyCode::LeftControl}, KeyCode::Z);
    Tap({}, KeyCode::Z);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TubePainterTest, ClearAllRaisesARemovalPerTubeThenACountOfZero) {
    for (int i = 0; i < 3; ++i) painter->CreateNewTube();
    heard.clear();
    Tap({KeyCode::LeftControl}, KeyCode::C);  // Shift is needed too
    EXPECT_EQ(painter->TubeCount(), 3);
    Tap({KeyCode::RightControl, KeyCode::LeftShift}, KeyCode::C);
    // The removals come in list order and the count is announced once, at the end, with no steps
    // through 2 and 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"removed Tube_0", "removed Tube_1", "removed Tube_2", "count 0"}));
    EXPECT_EQ(painter->TubeCount(), 0);
    EXPECT_EQ(painter->transform().childCount(), 0);
}

TEST_F(TubePainterTest, GradientColoursRunFromStartToEndAndStayWhenSwitchedOff) {
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.useGradientColors = true;
    settings.startColor = {1, 0, 0, 1};
    settings.endColor = {0, 0, 1, 1};
    painter->SetSettings(settings);
    // The stroke keeps three points, so the gradient has a start, a middle and an end. In the
    // middle red and blue are each 127.5, cut to 127.
    Stroke();
    engine::TubeRenderer* tube = painter->GetTube(0);
    const std::vector<Color32> gradient{{255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 255, 255}};
    EXPECT_EQ(tube->colors(), gradient);

    settings.useGradientColors = false;
    // The start colour is changed together with the switch. The unchanged colours show that
    // switching off neither clears the tube nor paints it again.
    settings.startColor = {0, 1, 0, 1};
    painter->SetSettings(settings);
    EXPECT_EQ(tube->colors(), gradient);
}

TEST(TubeGradientTest, ChannelsAreTruncatedBetweenTheRoundedEnds) {
    // The ends are rounded and the steps between them are cut, which gives two results for nearly
    // the same number: an end of 0.5 becomes 128, while halfway from 255 to 0 is 127.5 and becomes
    // 127. Four points from 255 to 0 step by 85: 255, 170, 85, 0. A single point has no distance
    // to divide and takes the start.
    struct Case {
        const char* name;
        engine::Color start, end;
        int points;
        std::vector<Color32> expected;
    } cases[] = {
        {"red to blue", {1, 0, 0, 1}, {0, 0, 1, 1}, 3, {{255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 255, 255}}},
        {"one point takes the start", {1, 0, 0, 1}, {0, 0, 1, 1}, 1, {{255, 0, 0, 255}}},
        {"none", {1, 0, 0, 1}, {0, 0, 1, 1}, 0, {}},
        // 0.5 * 255 = 127.5 rounds to the even 128; channels beyond 0..1 are clamped first.
        {"rounded and clamped ends", {0.5f, 2, -1, 1}, {0.5f, 2, -1, 0}, 2, {{128, 255, 0, 255}, {128, 255, 0, 0}}},
        {"to transparent black", {1, 1, 1, 1}, {0, 0, 0, 0}, 4, {{255, 255, 255, 255}, {170, 170, 170, 170}, {85, 85, 85, 85}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TubeGradient(c.start, c.end, c.points), c.expected);
    }
}

TEST_F(TubePainterTest, ASettingsChangeReachesEveryTubeAndAnInvertRebuildsTheTriangles) {
    Stroke();
    Stroke();
    RunFrames(1);
    // The triangles are copied, because the settings below rebuild this mesh. The later inward can
    // be a reference, as nothing changes the mesh while it is read.
    const std::vector<int> outward = painter->GetTube(1)->mesh().triangles;
    auto material = std::make_shared<engine::Material>("tube", "");
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.radius = 0.2f;
    settings.edgeCount = 5;
    settings.normalMode = 2;
    settings.capMode = 1;
    settings.calculateTangents = true;
    settings.invertMesh = true;
    settings.material = material;
    painter->SetSettings(settings);
    // The tubes' own values are read after a frame, by which time their meshes have been rebuilt
    // with the new settings.
    RunFrames(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::TubeRenderer* tube = painter->GetTube(i);
        EXPECT_EQ(tube->radius(), 0.2f);
        EXPECT_EQ(tube->edgeCount(), 5);
        EXPECT_EQ(tube->normalMode(), 2);
        EXPECT_EQ(tube->capMode(), 1);
        EXPECT_TRUE(tube->calculateTangents());
        EXPECT_TRUE(tube->invertMesh());
        EXPECT_EQ(tube->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    }
    // The new triangles are the old shape's turned inside out: rebuild at edge count 12 to compare.
    settings.edgeCount = 12;
    settings.normalMode = 0;
    settings.capMode = 3;
    settings.calculateTangents = false;
    painter->SetSettings(settings);
    RunFrames(1);
    const std::vector<int>& inward = painter->GetTube(1)->mesh().triangles;
    ASSERT_EQ(inward.size(), outward.size());
    // Swapping the second and third index turns a triangle's winding round: (0, 1, 2) becomes (0,
    // 2, 1). The step of 3 moves from one triangle to the next.
    for (std::size_t t = 0; t < outward.size(); t += 3) {
        EXPECT_EQ(inward[t + 1], outward[t + 2]);
        EXPECT_EQ(inward[t + 2], outward[t + 1]);
    }

    // The radius alone and the material alone.
    painter->SetTubeRadius(0.3f);
    EXPECT_EQ(painter->GetTube(0)->radius(), 0.3f);
    // The new radius is stored in the settings as well as passed to the tubes, so that a later
    // SetSettings built from Settings() does not bring the old one back.
    EXPECT_EQ(painter->Settings().radius, 0.3f);
    // Null is a valid material here: it empties the renderer's slot and does not keep the previous
    // one.
    painter->SetTubeMaterial(nullptr);
    EXPECT_EQ(painter->GetTube(0)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

TEST_F(TubePainterTest, DebugPointsAreDrawnAtEveryRawAndReducedPointForTheFrame) {
    // The stroke is left unfinished in this test, so its raw points are still held when the draws
    // are read.
    painter->m_ShowDebugPoints = true;
    painter->m_DebugPointMesh = std::make_shared<engine::Mesh>("dot");
    painter->m_DebugPointMaterial = std::make_shared<engine::Material>("dot", "");
    Press({100, 100, 0});
    MoveTo({150, 100.5f, 0});
    MoveTo({200, 100, 0});
    // Three raw points, two of them kept.
    const std::vector<engine::MeshDraw>& drawn = engine::MeshDraws::drawn();
    // Five is the number for the last frame alone, 3 raw and 2 reduced. Draws of the earlier
    // frames would make it larger.
    ASSERT_EQ(drawn.size(), 5u);
    const Vector3 raw[] = {At({100, 100, 0}), At({150, 100.5f, 0}), At({200, 100, 0})};
    // The reduced points sit 0.1 nearer the camera, which looks along +z, so their larger dots are
    // not hidden inside the raw ones. The middle raw point is missing because it was reduced away.
    const Vector3 reduced[] = {raw[0] + Vector3{0, 0, -0.1f}, raw[2] + Vector3{0, 0, -0.1f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const engine::MeshDraw& draw = drawn[static_cast<std::size_t>(i)];
        // The raw points are drawn first, so draws 0 to 2 are raw and draws 3 and 4 are reduced[0]
        // and reduced[1].
        const Vector3 at = i < 3 ? raw[i] : reduced[i - 3];
        const float scale = i < 3 ? 0.05f : 0.08f;
        const engine::Matrix4x4 expected = engine::Matrix4x4::TRS(at, engine::Quaternion::identity(), Vector3::one() * scale);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) EXPECT_NEAR(draw.matrix(row, column), expected(row, column), 1e-4f);
        }
        EXPECT_EQ(draw.mesh, painter->m_DebugPointMesh);
        EXPECT_EQ(draw.material, painter->m_DebugPointMaterial);
        EXPECT_EQ(draw.layer, 0);
    }
    // Without a material nothing is drawn.
    painter->m_DebugPointMaterial = nullptr;
    // The stroke is still going on and its points still exist, so the empty list is due to the
    // missing material.
    RunFrames(1);
    EXPECT_TRUE(engine::MeshDraws::drawn().empty());
}

TEST_F(TubePainterTest, WithoutACameraNoPointIsTakenAndOneWarningSaysSo) {
    // The painter from SetUp stays in the scene and hears the same mouse, so two painters without
    // a camera run side by side.
    engine::Object::DestroyImmediate(camera->gameObject());
    auto* blind = engine::GameObject::Create("blind")->AddComponent<TubePainter>();
    engine::testing::LogRecorder log;
    // Two strokes of three positions give the warning several chances to repeat. The total of 2
    // means one for each painter, not one for each stroke or point.
    for (int stroke = 0; stroke < 2; ++stroke) {
        Press({100, 100, 0});
        MoveTo({200, 150, 0});
        MoveTo({300, 100, 0});
        Release();
    }
    // With no points taken, the release leaves no tube behind.
    EXPECT_EQ(blind->TubeCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);  // one per painter: the one set up has lost its camera too
}

TEST_F(TubePainterTest, APainterDestroyedByItsListenerStopsWhereItIs) {
    // The fixture's listener was added first, so it still records the creation before this one
    // destroys the painter in the middle of the event. The count event that normally follows must
    // not come.
    painter->OnTubeCreated.AddListener([this](engine::TubeRenderer*) { engine::Object::DestroyImmediate(painter->gameObject()); });
    Press({100, 100, 0});
    // The mouse goes on after the destruction to show that later frames run without the painter.
    // Its pointer dangles by now, so the check uses heard alone.
    MoveTo({200, 150, 0});
    Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"created Tube_0"}));
}

}  // namespace

// The preview tools on injected keys and mouse: the model turner's clamps, lag and reset, the
// screenshot's file (checked by an outside PNG reader), the key image check, and the camera's
// drag and gizmo grid.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"
#include "support/ToolRun.h"
#include "tools/preview/CameraTest.h"
#include "tools/preview/ObjRotate.h"
#include "tools/preview/Screenshot.h"
#include "tools/preview/SsfGenerator.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

class PreviewToolsTest : public engine::testing::SceneFixture {
protected:
    // One frame with the key down and one with it up. The second frame is what lets the same key
    // count as a new press next time, as the two A steps in a row require.
    static void Tap(KeyCode key) {
        Input::SetKey(key, true);
        RunFrames(1);
        Input::SetKey(key, false);
        RunFrames(1);
    }
};

TEST_F(PreviewToolsTest, TheModelTurnerClampsItsStateAndResets) {
    auto* model = engine::GameObject::Create("model");
    model->transform().SetEulerAngles({0, 30, 0});
    auto* turner = model->AddComponent<ObjRotate>();
    // A frame without keys lets the turner start while the yaw is 30, the angle to which R returns
    // it at the end.
    RunFrames(1);
    // The steps build on each other: every row gives the state and index expected after its key,
    // starting from what the row before left.
    struct Step {
        KeyCode key;
        ObjRotate::State state;
        int index;
    } steps[] = {
        {KeyCode::W, ObjRotate::State::Stand, 0},   // already at the first state
        {KeyCode::S, ObjRotate::State::Move, 0},    {KeyCode::D, ObjRotate::State::Move, 1},
        {KeyCode::A, ObjRotate::State::Move, 0},    {KeyCode::A, ObjRotate::State::Move, -1},  // no bound
    };
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(turner->state, step.state);
        EXPECT_EQ(turner->index, step.index);
    }
    // Set directly rather than by more taps; S at this state must leave it alone, the upper
    // counterpart of W at Stand.
    turner->state = ObjRotate::State::Victory;
    Tap(KeyCode::S);
    EXPECT_EQ(turner->state, ObjRotate::State::Victory);

    // Q turns the yaw up at `speed` degrees a second of frame time, E down.
    const float before = model->transform().eulerAngles().y;
    Input::SetKey(KeyCode::Q, true);
    RunFrames(6);
    Input::SetKey(KeyCode::Q, false);
    RunFrames(1);
    // Six frames of a sixtieth of a second at 100 degrees a second make 10 degrees, so the yaw
    // goes from 30 to 40. The frame after the release adds nothing.
    EXPECT_NEAR(model->transform().eulerAngles().y, before + 100.0f * 6 / 60, 0.05f);

    // One press undoes all three changes: the state set to Victory, the index left at -1 and the
    // yaw turned to 40.
    Tap(KeyCode::R);
    EXPECT_EQ(turner->state, ObjRotate::State::Stand);
    EXPECT_EQ(turner->index, 0);
    EXPECT_NEAR(model->transform().eulerAngles().y, 30, 1e-3f);
}

TEST_F(PreviewToolsTest, TheAnimatorHearsAChangeTheFrameAfterTheKey) {
    auto* model = engine::GameObject::Create("model");
    auto* animator = model->AddComponent<engine::Animator>();
    // The controller declares the two integer parameters that the turner writes. Both read 0 until
    // it does, which is what the first pair of checks relies on.
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("model.controller", R"({
      "name": "Model", "parameters": [{"name": "State", "type": "int"}, {"name": "Index", "type": "int"}],
      "clips": [{"name": "Stand", "length": 1, "loop": true}],
      "layers": [{"name": "Base Layer", "defaultState": "Stand", "states": [{"name": "Stand", "clip": "Stand"}]}]})"));
    auto* turner = model->AddComponent<ObjRotate>();
    turner->animator = engine::Weak<engine::Animator>(animator);
    const int state = engine::Animator::StringToHash("State");
    const int index = engine::Animator::StringToHash("Index");
    RunFrames(1);
    // Both keys go down before the same frame, so the state and the index change together.
    Input::SetKey(KeyCode::S, true);
    Input::SetKey(KeyCode::D, true);
    RunFrames(1);
    EXPECT_EQ(turner->state, ObjRotate::State::Move);
    // The turner already has its new state in this frame, but the animator still holds the old
    // numbers; they arrive with the next frame, Move as 1.
    EXPECT_EQ(animator->GetInteger(state), 0);
    EXPECT_EQ(animator->GetInteger(index), 0);
    RunFrames(1);
    EXPECT_EQ(animator->GetInteger(state), 1);
    EXPECT_EQ(animator->GetInteger(index), 1);
}

// Builds the instant from local calendar fields, so the expected file name holds in whatever time
// zone the test runs. The fields of std::tm have their own origins: the year counts from 1900 and
// the month from 0, so March 2025 is stored as 125 and 2.
std::chrono::system_clock::time_point LocalInstant(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to mktime to work out whether daylight saving time applies.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(PreviewToolsTest, LeftShiftAndQWriteAScreenSizedPngNamedByTheLocalTime) {
    engine::testing::TempDir dir;
    const std::filesystem::path was = std::filesystem::current_path();
    // The screenshot folder is created relative to the working folder, so the test moves into its
    // temporary one first.
    std::filesystem::current_path(dir.path());
    engine::Screen::SetSize(64, 48);
    // A stopped clock gives both shots the same stamp, so only the texName prefix keeps their file
    // names apart.
    engine::WallClock::Set(LocalInstant(2025, 3, 3, 14, 5, 9));
    auto* shooter = engine::GameObject::Create("camera")->AddComponent<Screenshot>();
    shooter->texName = "hero";
    engine::testing::LogRecorder log;

    Tap(KeyCode::Q);  // Q alone takes nothing
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "截图"));
    Input::SetKey(KeyCode::LeftShift, true);
    Tap(KeyCode::Q);
    // With an empty name, the underscore that would follow it goes as well.
    shooter->texName.clear();
    Tap(KeyCode::Q);
    Input::SetKey(KeyCode::LeftShift, false);
    RunFrames(1);
    engine::WallClock::UseReal();
    // The clock and the working folder are put back before the checks, because a failing
    // ASSERT_TRUE below leaves the test at once.
    std::filesystem::current_path(was);

    // The line about the folder comes once for two shots, ahead of the first file name.
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (std::vector<std::string>{"已经截图文件夹", "hero_2025年03月03日_14_05_09", "2025年03月03日_14_05_09"}));
    for (const char* name : {"hero_2025年03月03日_14_05_09.png", "2025年03月03日_14_05_09.png"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = dir.path() / "截图" / name;
        ASSERT_TRUE(std::filesystem::exists(file));
        // The quotes keep a path with spaces in one piece, and sending the error stream into the
        // output lets a failure show the script's own message.
        const auto checked = qotest::Shell("/usr/bin/python3 " + std::string(QO_TOOLS_FIXTURES) + "/check_png.py '" + file.string() + "' 2>&1");
        EXPECT_EQ(checked.status, 0) << checked.output;
        EXPECT_EQ(checked.output, "64x48\n");
    }
}

std::shared_ptr<engine::Texture2D> Image(int width, int height) {
    return std::make_shared<engine::Texture2D>("key", width, height);
}

TEST_F(PreviewToolsTest, TheKeyImageCheckNamesTheFirstProblem) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<engine::Texture2D>> images;
        bool ok;
        std::vector<std::string> errors;
    };
    std::vector<std::shared_ptr<engine::Texture2D>> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(Image(32, 32));
    // Copies the vector of shared pointers, not the textures, so replacing an entry in one variant
    // leaves the others as they were.
    auto eight = nine;
    eight.pop_back();
    auto thirdOther = nine;
    // The messages number the images from zero, so the entry at index 2 is the third image and is
    // reported as 2.
    thirdOther[2] = Image(32, 16);
    auto firstMissing = nine;
    firstMissing[0] = nullptr;
    auto fifthMissing = nine;
    fifthMissing[5] = nullptr;
    const Case cases[] = {
        {"nine alike", nine, true, {}},
        {"eight", eight, false, {"必须要9张图"}},
        {"none", {}, false, {"必须要9张图"}},
        {"the third of another size", thirdOther, false, {"图片2尺寸不统一。"}},
        {"the first missing", firstMissing, false, {"图片0为空"}},
        {"the sixth missing", fifthMissing, false, {"图片5为空"}},
    };
    auto* generator = engine::GameObject::Create("generator")->AddComponent<SsfGenerator>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generator->AllSDFTexs = c.images;
        // Recorded afresh for each case. Comparing the whole list also shows that the check stops
        // at its first problem, with one error at most.
        engine::testing::LogRecorder log;
        EXPECT_EQ(generator->Check(), c.ok);
        EXPECT_EQ(log.Texts(engine::LogType::Error), c.errors);
    }
}

class CameraDragTest : public PreviewToolsTest {
protected:
    // Puts the camera 10 units from the origin, looking along z, and runs a frame so that the
    // component has taken its distance before a test moves the mouse.
    void SetUp() override {
        PreviewToolsTest::SetUp();
        eye = engine::GameObject::Create("eye");
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        orbit = eye->AddComponent<CameraTest>();
        RunFrames(1);
    }
    engine::GameObject* eye = nullptr;
    CameraTest* orbit = nullptr;
};

TEST_F(CameraDragTest, ADragOrbitsThePointAndItsFirstFrameDoesNotJump) {
    EXPECT_NEAR(orbit->dis, 10, 1e-4f);
    // The mouse is moved before the button goes down. If the first frame measured the drag from
    // zero, 300 pixels at 0.1 degrees each would swing the camera by 30 degrees.
    Input::SetMousePosition({300, 200, 0});
    Input::SetMouseButton(1, true);
    RunFrames(1);
    engine::testing::ExpectNear(eye->transform().position(), {0, 0, -10});
    // 100 px right at 0.1 degrees a pixel: 10 degrees about the world up axis.
    Input::SetMousePosition({400, 200, 0});
    RunFrames(1);
    const float radians = 10 * 3.14159265f / 180;
    // At 10 degrees this is about (-1.74, 0, -9.85): the camera has moved along its circle and its
    // yaw has turned with it, so it still faces the origin.
    engine::testing::ExpectNear(eye->transform().position(), {-10 * std::sin(radians), 0, -10 * std::cos(radians)});
    EXPECT_NEAR(eye->transform().eulerAngles().y, 10, 1e-3f);
    // 50 px up: 5 degrees about the camera's right axis, the other way.
    Input::SetMousePosition({400, 250, 0});
    RunFrames(1);
    // The distance stays 10 while the camera sinks to about -0.87, so dragging up moves it below
    // the point.
    EXPECT_NEAR((eye->transform().position()).magnitude(), 10, 1e-3f);
    EXPECT_NEAR(eye->transform().position().y, -10 * std::sin(5 * 3.14159265f / 180), 1e-3f);
    // Released, the next drag starts where the mouse is.
    Input::SetMouseButton(1, false);
    RunFrames(1);
    // The release sets the stored position back to zero. Measured from there, the next press at
    // 900, 900 would turn the camera by 90 degrees on each axis; instead it has to stay at rest.
    EXPECT_EQ(orbit->mousePos, (Vector3{}));
    const Vector3 rested = eye->transform().position();
    Input::SetMousePosition({900, 900, 0});
    Input::SetMouseButton(1, true);
    RunFrames(1);
    engine::testing::ExpectNear(eye->transform().position(), rested);
}

// Runs the frames as an editor run, then as the player it was.
class EditorRun {
public:
    // The configuration is replaced as a whole, so the other three settings are read first and
    // passed back unchanged with only isEditor altered.
    EditorRun()
        : mWas{engine::Application::platform(), engine::Application::isEditor(), engine::Application::dataPath(),
               engine::Application::streamingAssetsPath()} {
        engine::ApplicationConfig editor = mWas;
        editor.isEditor = true;
        engine::Application::Configure(editor);
    }
    // Runs however the scope ends, also when an assertion returns early, so later tests get the
    // old configuration back.
    ~EditorRun() { engine::Application::Configure(mWas); }
    // A copy would put the configuration back a second time, at the end of its own life.
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

private:
    engine::ApplicationConfig mWas;
};

TEST_F(CameraDragTest, TheEditorsGizmoPassDrawsEachFrameAfresh) {
    orbit->showMesh = true;
    orbit->meshNumber = {2, 1};
    engine::Gizmos::Clear();
    RunFrames(2);
    EXPECT_TRUE(engine::Gizmos::lines().empty()) << "the player draws no gizmos";
    const EditorRun editor;
    RunFrames(3);
    // Two cells by one need three lines one way and two the other. Three frames ran, so lines that
    // piled up would number 15 instead of 5.
    EXPECT_EQ(engine::Gizmos::lines().size(), 3u + 2) << "one frame's grid";
    eye->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(engine::Gizmos::lines().empty()) << "an inactive object draws nothing";
}

TEST_F(CameraDragTest, TheGizmosDrawTheGridAndTheCentre) {
    orbit->showMesh = true;
    orbit->meshNumber = {3, 3};
    orbit->meshSize = 1;
    orbit->meshColor = {0, 0, 1, 1};
    // OnDrawGizmos is called directly here, outside a frame, so the test empties the list itself.
    engine::Gizmos::Clear();
    orbit->OnDrawGizmos();
    std::vector<std::pair<Vector3, Vector3>> lines;
    for (const auto& line : engine::Gizmos::lines()) {
        EXPECT_EQ(line.color, (engine::Color{0, 0, 1, 1}));
        lines.emplace_back(line.from, line.to);
    }
    // Three cells of size 1 take four lines each way, from -1 to 2. The comparison includes the
    // order: first the lines along z, then those along x.
    const std::vector<std::pair<Vector3, Vector3>> grid{
        {{-1, 0, -1}, {-1, 0, 2}}, {{0, 0, -1}, {0, 0, 2}}, {{1, 0, -1}, {1, 0, 2}}, {{2, 0, -1}, {2, 0, 2}},
        {{-1, 0, -1}, {2, 0, -1}}, {{-1, 0, 0}, {2, 0, 0}}, {{-1, 0, 1}, {2, 0, 1}}, {{-1, 0, 2}, {2, 0, 2}},
    };
    EXPECT_EQ(lines, grid);

    // The centre rectangle uses the counts as lengths, as they stand before the grid raises a
    // count of zero to one and keeps it.
    orbit->showMesh = true;
    orbit->showCenterMesh = true;
    orbit->meshNumber = {0, 4};
    orbit->meshHeight = 2;
    engine::Gizmos::Clear();
    orbit->OnDrawGizmos();
    // The raised count is written back to the field, so a later draw would also see 1 instead of
    // 0.
    EXPECT_EQ(orbit->meshNumber.x, 1);
    const auto& drawn = engine::Gizmos::lines();
    // Stops the test before the indexing below could read past the end of a shorter list.
    ASSERT_GE(drawn.size(), 7u);
    // Lengths 0 and 4 at height 2 make a flat rectangle, with x at 0 and z from -2 to 2.
    EXPECT_EQ(drawn[0].from, (Vector3{0, 2, -2}));
    EXPECT_EQ(drawn[1].to, (Vector3{0, 2, 2}));
    EXPECT_EQ(drawn[4].from, (Vector3{1, 0, 0}));
    EXPECT_EQ(drawn[6].to, (Vector3{0, 0, -1}));
    // Seven lines come before the grid; its one by four cells then add two lines and five, 14 in
    // all.
    EXPECT_EQ(drawn.size(), 7u + 2 + 5);
}

}  // namespace

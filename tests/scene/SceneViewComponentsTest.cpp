// The camera and scene-view components: shakes under a seeded random stream, the mirroring
// camera's projection and culling, the drag-to-pan and pointer-following cameras, and the
// camera that renders into a raw image.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/RawImage.h"
#include "scene/view/CameraMoveComponent.h"
#include "scene/view/FlipCameraComponent.h"
#include "scene/view/MoveComponent.h"
#include "scene/view/SceneBGComponent.h"
#include "scene/view/SceneToUIComponent.h"
#include "scene/view/ShakeObject.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::Input;
using engine::Vector3;
using engine::testing::ExpectNear;

// Runs the view components a frame at a time and compares the transforms, recorded renders and
// camera targets they leave behind. A test builds its own objects, sets fields or pointer input,
// calls RunFrames so the components act, then reads the result. Screen size, random stream, input,
// render record and texture pool are static state shared between tests, so SetUp fixes the size
// and seed and empties the pool, and TearDown clears up once the objects are gone. The shake tests
// run one frame before starting, because the rest position has to be known first.
class SceneViewComponentsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Random::InitState(25);
        // The last test counts held temporary textures from zero, so nothing may be left over from
        // an earlier test.
        engine::RenderTexture::ResetTemporaryPool();
    }
    void TearDown() override {
        // Objects go before the pool is reset, because a SceneToUIComponent gives its temporary
        // texture back when it is destroyed.
        engine::Scene::DestroyAll();
        engine::RenderTexture::ResetTemporaryPool();
        engine::Graphics::ResetGlobals();
        SceneFixture::TearDown();
    }
    static engine::GameObject* At(const char* name, const Vector3& local) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetLocalPosition(local);
        return object;
    }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
};

TEST_F(SceneViewComponentsTest, AShakeMovesOnlyTheAxesWithAnAmplitudeAndEndsAtRest) {
    auto* shake = At("shaken", {0, 3, 1})->AddComponent<ShakeObject>();
    // A time of 0.1 has to outlast the five checked frames and run out within the two after them;
    // change it and the frame counts must change too.
    shake->m_shakeTime = 0.1f;
    RunFrames(1);  // the rest position is taken before the first frame
    shake->SetShakeValXOnly(2);
    shake->StartUp();
    // One random offset could land on 0, so movement is collected over all five frames. The bounds
    // alone would also pass for an object that never moved.
    bool movedOnX = false;
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        const Vector3 p = shake->transform().localPosition();
        EXPECT_TRUE(shake->m_beShaking);
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_FLOAT_EQ(p.y, 3) << "an axis without amplitude keeps its rest coordinate";
        EXPECT_FLOAT_EQ(p.z, 1);
        movedOnX = movedOnX || p.x != 0;
    }
    EXPECT_TRUE(movedOnX);
    RunFrames(2);
    EXPECT_FALSE(shake->m_beShaking);
    ExpectNear(shake->transform().localPosition(), {0, 3, 1});

    shake->m_shakeTime = 0;
    shake->SetShakeVal01(1, 1, 1);
    shake->StartUp();
    // Pushed away after StartUp, the object still returns to (0, 3, 1), so the rest position is
    // the one taken earlier and not wherever the object stands when the frame runs.
    shake->transform().SetLocalPosition({5, 5, 5});
    RunFrames(1);
    EXPECT_FALSE(shake->m_beShaking) << "no time: the first frame restores and stops";
    ExpectNear(shake->transform().localPosition(), {0, 3, 1});

    shake->SetShakeValYOnly(4);
    EXPECT_EQ(shake->m_shakedegree, Vector3(0, 4, 0));
    shake->m_shakeTime = 5;
    shake->StartUp();
    RunFrames(2);
    // Stop acts at once: no frame runs between it and the checks, yet the flag, the time count and
    // the position are already reset.
    shake->Stop();
    EXPECT_FALSE(shake->m_beShaking);
    EXPECT_EQ(shake->m_timeCount, 0);
    ExpectNear(shake->transform().localPosition(), {0, 3, 1});
}

TEST_F(SceneViewComponentsTest, TheSameSeedShakesTheSameWay) {
    auto shakeOnce = [this] {
        // Reseeding inside the lambda gives both runs the same draws, which is why the two
        // positions can be compared exactly instead of within a tolerance.
        engine::Random::InitState(7);
        auto* shake = At("shaken", {1, 1, 1})->AddComponent<ShakeObject>();
        RunFrames(1);
        shake->StartUp();
        RunFrames(1);
        const Vector3 p = shake->transform().localPosition();
        // The first object must be gone before the second run; left in the scene, it could draw
        // from the same random stream and shift the second result.
        engine::Object::DestroyImmediate(shake->gameObject());
        return p;
    };
    EXPECT_EQ(shakeOnce(), shakeOnce());
}

TEST_F(SceneViewComponentsTest, ABackgroundShakesOnXAndYAndStopsForAMomentOnly) {
    auto* bg = At("bg", {1, 2, 3})->AddComponent<SceneBGComponent>();
    RunFrames(1);
    // Amplitude 5 is measured from the rest position (1, 2, 3), so x may range from -4 to 6 and y
    // from -3 to 7, while z stays 3.
    bg->SetStart(true, 5);
    RunFrames(1);
    Vector3 p = bg->transform().localPosition();
    EXPECT_NE(p, Vector3(1, 2, 3));
    EXPECT_LE(std::abs(p.x - 1), 5.0f);
    EXPECT_LE(std::abs(p.y - 2), 5.0f);
    EXPECT_FLOAT_EQ(p.z, 3);

    // Passing false puts the object back at once but leaves isEnable true, so the amplitude
    // decides what the next frame does: 0 holds it at rest, 5 shakes it again.
    bg->SetStart(false, 0);
    ExpectNear(bg->transform().localPosition(), {1, 2, 3});
    EXPECT_TRUE(bg->isEnable);
    RunFrames(2);
    ExpectNear(bg->transform().localPosition(), {1, 2, 3});  // amplitude 0 keeps it at rest
    bg->SetStart(false, 5);
    ExpectNear(bg->transform().localPosition(), {1, 2, 3});
    RunFrames(1);
    EXPECT_NE(bg->transform().localPosition(), Vector3(1, 2, 3)) << "the running shake resumes";
}

TEST_F(SceneViewComponentsTest, TheFlipCameraMirrorsItsProjectionAndInvertsCullingForItsOwnRenderOnly) {
    Camera* plain = MakeCamera("plain");
    // Depth 1 makes the plain camera render second although it was created first. Its entry,
    // renders[1], then shows whether inverted culling leaked out of the mirrored camera's render.
    plain->SetDepth(1);
    Camera* mirrored = MakeCamera("mirrored");
    auto* flip = mirrored->gameObject()->AddComponent<FlipCameraComponent>();
    // Culling is expected to be inverted as soon as either flag is set, also when both are.
    struct Case {
        bool horizontal;
        bool vertical;
        glm::vec3 scale;
        bool inverted;
    } cases[] = {{false, false, {1, 1, 1}, false},
                 {true, false, {-1, 1, 1}, true},
                 {false, true, {1, -1, 1}, true},
                 {true, true, {-1, -1, 1}, true}};
    for (const Case& c : cases) {
        flip->SetFlipHorizontal(c.horizontal);
        flip->flipVertical = c.vertical;
        RunFrames(1);
        // The expected matrix must start from an unflipped projection, so the camera is put back
        // to its derived one before the scale is multiplied in on the right. Scaling by 1 or -1
        // does not round, so exact comparison works.
        mirrored->ResetProjectionMatrix();
        const glm::mat4 expected = mirrored->projectionMatrix().m * glm::scale(glm::mat4(1.0f), c.scale);
        const auto& renders = engine::Graphics::renders();
        // Two entries in every pass, one per camera, show that the record covers the last frame
        // and does not grow from case to case.
        ASSERT_EQ(renders.size(), 2u);
        EXPECT_EQ(renders[0].camera.get(), mirrored);
        EXPECT_EQ(renders[0].projection.m, expected) << c.horizontal << c.vertical;
        EXPECT_EQ(renders[0].invertCulling, c.inverted);
        EXPECT_FALSE(renders[1].invertCulling) << "switched off after its own render";
        EXPECT_FALSE(engine::Graphics::invertCulling());
    }
    // A hand-set view matrix goes back to the derived one before the camera culls.
    mirrored->SetWorldToCameraMatrix(engine::Matrix4x4(glm::mat4(2.0f)));
    RunFrames(1);
    // The camera stands unrotated at the origin, so its derived view matrix is nothing but the
    // flip of z; the hand-set matrix would have left 2 on the diagonal.
    EXPECT_EQ(engine::Graphics::renders()[0].worldToCamera.m,
              (engine::Matrix4x4(glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)))).m);
}

TEST_F(SceneViewComponentsTest, ThePanCameraDragsClampsAndStaysAtHeightTwo) {
    Camera* camera = MakeCamera("pan");
    // The start lies outside the limits: one frame brings x from 30 to 10, z from -40 to -10 and
    // the height from 7 to 2, and narrows the field of view from 75 to 60.
    camera->transform().SetPosition({30, 7, -40});
    camera->SetFieldOfView(75);
    auto* pan = engine::GameObject::Create("pan input")->AddComponent<MoveComponent>();
    pan->camera = camera;
    RunFrames(1);
    {
        SCOPED_TRACE("clamped without input");
        ExpectNear(camera->transform().position(), {10, 2, -10});
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);

    camera->transform().SetPosition({0, 2, 0});
    // A drag is measured from the pointer of the frame before, so one frame with the button up
    // sets the starting point to (100, 100).
    Input::SetMousePosition({100, 100, 0});
    RunFrames(1);  // remembers the pointer
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({80, 110, 0});
    RunFrames(1);
    // x − ySpeed·(lastY − y) = 0 − 0.1·(100 − 110) = 1; z + xSpeed·(lastX − x) = 0.1·20 = 2.
    ExpectNear(camera->transform().position(), {1, 2, 2});
    // Moving the pointer back down takes x back: 1 − 0.1·(110 − 100) = 0. Its x is unchanged, so z
    // stays 2.
    Input::SetMousePosition({80, 100, 0});
    RunFrames(1);
    ExpectNear(camera->transform().position(), {0, 2, 2});
    Input::SetMouseButton(0, false);
    // With the button still down this jump would drag the camera to x = 0 − 0.1·100 = -10 and z =
    // 2 + 0.1·80 = 10, so an unchanged position proves the release was seen.
    Input::SetMousePosition({0, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(pan->isDown);
    {
        SCOPED_TRACE("released: no move");
        ExpectNear(camera->transform().position(), {0, 2, 2});
    }

    pan->SetLooked(true);
    // (50, 50, 50) breaks every limit, so even the clamping that runs without input would show
    // here and in the check after it.
    camera->transform().SetPosition({50, 50, 50});
    RunFrames(1);
    {
        SCOPED_TRACE("looking: nothing");
        ExpectNear(camera->transform().position(), {50, 50, 50});
    }
    pan->SetLooked(false);
    pan->camera = nullptr;
    RunFrames(1);
    {
        SCOPED_TRACE("without its camera: nothing");
        ExpectNear(camera->transform().position(), {50, 50, 50});
    }
}

TEST_F(SceneViewComponentsTest, ThePointerCameraFollowsTheMouseEachPhysicsStepWhilePressed) {
    Camera* camera = MakeCamera("follower");
    auto* mover = engine::GameObject::Create("mover")->AddComponent<CameraMoveComponent>();
    Input::SetMousePosition({300, 200, 0});
    RunFrames(3);
    // The pointer is tracked before any press; pressing decides whether the camera follows it.
    EXPECT_EQ(mover->mCurrentV2, engine::Vector2(300, 200));
    mover->OnPointerDown();
    RunFrames(3);
    {
        SCOPED_TRACE("without its camera it moves nothing");
        ExpectNear(camera->transform().position(), {0, 0, 0});
    }
    mover->SetCamera(camera);
    RunFrames(3);
    // Pointer coordinates are used directly as the position, with no conversion from screen to
    // world.
    ExpectNear(camera->transform().position(), {300, 200, 0});
    mover->OnPointerUp();
    Input::SetMousePosition({10, 20, 0});
    RunFrames(3);
    ExpectNear(camera->transform().position(), {300, 200, 0});
}

TEST_F(SceneViewComponentsTest, TheRawImageCameraShowsItsOwnTargetAndGivesItBack) {
    Camera* camera = MakeCamera("to ui");
    auto* view = camera->gameObject()->AddComponent<SceneToUIComponent>();
    // The texture exists as soon as the component is added, without a frame, and takes its width
    // from the screen size set in SetUp.
    ASSERT_NE(view->mRT, nullptr);
    EXPECT_EQ(view->mRT->width(), 1920);
    EXPECT_EQ(view->mRT->name(), "FactoryTempTexture");
    auto* image = engine::GameObject::Create("image")->AddComponent<engine::RawImage>();

    view->SetRTImg(image);
    EXPECT_EQ(camera->targetTexture(), view->mRT);
    EXPECT_EQ(image->texture(), view->mRT);

    auto elsewhere = std::make_shared<engine::RenderTexture>(64, 64, 0);
    camera->SetTargetTexture(elsewhere);
    view->SetRTImg(image);
    EXPECT_EQ(camera->targetTexture(), elsewhere) << "a camera drawing elsewhere keeps its target";
    EXPECT_EQ(image->texture(), view->mRT) << "while the image shows the component's own";

    // The camera is drawing into elsewhere at this point, so a null image clears a foreign target
    // too.
    view->SetRTImg(nullptr);
    EXPECT_EQ(camera->targetTexture(), nullptr) << "no image sends the camera back to the screen";

    view->SetRTImg(engine::GameObject::Create("other")->AddComponent<engine::RawImage>());
    // Several SetRTImg calls later one texture is still held: the component reuses mRT instead of
    // taking another.
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 1);
    // Destruction must also clear the camera's target, or the camera would go on drawing into a
    // texture already returned to the pool.
    engine::Object::DestroyImmediate(view);
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 0);
}

}  // namespace
}  // namespace Qolibs

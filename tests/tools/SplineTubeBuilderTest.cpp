// The spline tube builder: a tube object per spline, rebuilt only when one of its own splines
// changed, sampled through the container's matrix, coloured only when asked, and silent without
// a container but for one warning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineContainer.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "tools/painter/SplineTubeBuilder.h"

namespace {

using engine::Vector3;

// Builds tubes from a small spline container and checks the points, colours and build counts that
// reach the tube renderers. Build sets up the container first and adds the builder to the same
// object, after which a test runs a frame and reads the tubes by spline index. Later changes go
// straight to the splines or the settings, and another frame shows whether the builder took them
// up. The spline without knots serves throughout as the one whose tube must stay empty.
class SplineTubeBuilderTest : public engine::testing::SceneFixture {
protected:
    // Two splines, the second without knots, on an object at (0, 5, 0); the builder joins after.
    SplineTubeBuilder* Build(const SplineTubeSettings& settings = {}) {
        object = engine::GameObject::Create("paths");
        object->transform().SetPosition({0, 5, 0});
        container = object->AddComponent<engine::SplineContainer>();
        engine::Spline& first = container->AddSpline();
        first.Add({{0, 0, 0}});
        first.Add({{2, 0, 0}});
        container->AddSpline();
        // Adding the builder while the object is inactive lets the settings be stored before it
        // becomes active. Otherwise it could start with the defaults.
        object->SetActive(false);
        auto* builder = object->AddComponent<SplineTubeBuilder>();
        builder->m_TubeSettings = settings;
        object->SetActive(true);
        return builder;
    }
    // The index is not checked here, so i has to be below tubes().size().
    engine::TubeRenderer* Tube(SplineTubeBuilder* builder, std::size_t i) const { return builder->tubes()[i].get(); }

    engine::GameObject* object = nullptr;
    engine::SplineContainer* container = nullptr;
};

TEST_F(SplineTubeBuilderTest, OneTubeObjectPerSplineSampledInTheWorld) {
    SplineTubeSettings settings;
    settings.subdivisions = 5;
    settings.radius = 0.3f;
    settings.edgeCount = 6;
    settings.invertMesh = true;
    settings.material = std::make_shared<engine::Material>("tube", "");
    SplineTubeBuilder* builder = Build(settings);
    RunFrames(1);
    ASSERT_EQ(builder->tubes().size(), 2u);
    ASSERT_EQ(object->transform().childCount(), 2);
    EXPECT_EQ(object->transform().GetChild(0)->gameObject()->name(), "TubeMesh 0");
    EXPECT_EQ(object->transform().GetChild(1)->gameObject()->name(), "TubeMesh 1");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Tube(builder, i)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), settings.material);
    }
    engine::TubeRenderer* tube = Tube(builder, 0);
    ASSERT_EQ(tube->points().size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        // Five points have four gaps, so j / 4 runs through 0, 0.25, 0.5, 0.75 and 1, and the last
        // point lands on the end of the spline.
        const Vector3 local = container->splines()[0]->EvaluatePosition(static_cast<float>(j) / 4);
        // The object stands at (0, 5, 0), so the local end point (2, 0, 0) is expected at (2, 5,
        // 0).
        engine::testing::ExpectNear(tube->points()[j], local + Vector3{0, 5, 0});
    }
    EXPECT_EQ(tube->radius(), 0.3f);
    EXPECT_EQ(tube->edgeCount(), 6);
    EXPECT_TRUE(tube->invertMesh());
    EXPECT_FALSE(tube->isDirty());
    EXPECT_FALSE(tube->mesh().triangles.empty());
    // The spline without knots leaves its tube as it was made.
    EXPECT_TRUE(Tube(builder, 1)->points().empty());
    // Still the default radius and not the 0.3 from the settings, so the shape settings were not
    // passed on to this tube either.
    EXPECT_EQ(Tube(builder, 1)->radius(), engine::TubeShape{}.radius);
}

TEST_F(SplineTubeBuilderTest, RebuildsOnlyWhenOneOfItsOwnSplinesChanged) {
    SplineTubeBuilder* builder = Build();
    RunFrames(1);
    engine::TubeRenderer* tube = Tube(builder, 0);
    const int built = tube->builds();
    EXPECT_EQ(built, 1);
    // Idle frames, in which the first tube must not be built again.
    RunFrames(2);
    // The knotless spline's tube has drawn its own empty mesh by now, and nothing asks it again.
    const int emptyBuilt = Tube(builder, 1)->builds();
    EXPECT_EQ(tube->builds(), built);

    // This spline belongs to no container, so its change must not reach the builder.
    engine::Spline stranger;
    stranger.Add({{9, 9, 9}});
    RunFrames(1);
    EXPECT_EQ(tube->builds(), built);

    container->splines()[0]->Add({{2, 2, 0}});
    // The flag is set as soon as the knot is added, before a frame has run. The rebuild itself
    // waits for the next frame.
    EXPECT_TRUE(builder->isDirty());
    RunFrames(1);
    EXPECT_EQ(tube->builds(), built + 1);
    // The new knot (2, 2, 0) moved by the object's position (0, 5, 0).
    engine::testing::ExpectNear(tube->points().back(), {2, 7, 0});
    // The rebuild is per tube: a change to the first spline leaves the second tube's count alone.
    EXPECT_EQ(Tube(builder, 1)->builds(), emptyBuilt);
    EXPECT_TRUE(Tube(builder, 1)->points().empty());

    // A disabled builder does not listen.
    builder->SetEnabled(false);
    container->splines()[0]->Add({{4, 2, 0}});
    // The frame after the previous change cleared the flag, so a true value here could only come
    // from this knot.
    EXPECT_FALSE(builder->isDirty());
}

TEST_F(SplineTubeBuilderTest, FollowsAChangeOfSubdivisionsAndKeepsAtLeastTwo) {
    SplineTubeBuilder* builder = Build();
    RunFrames(1);
    // The default settings give 64 points.
    EXPECT_EQ(Tube(builder, 0)->points().size(), 64u);
    // Counts of 1 and 0 are both raised to 2, the fewest points that still hold both ends of the
    // spline.
    for (auto [subdivisions, points] : {std::pair{10, 10u}, std::pair{1, 2u}, std::pair{0, 2u}}) {
        SCOPED_TRACE(subdivisions);
        // The field is written directly with no call to announce it, so the builder has to notice
        // the new value by itself within one frame.
        builder->m_TubeSettings.subdivisions = subdivisions;
        RunFrames(1);
        ASSERT_EQ(Tube(builder, 0)->points().size(), points);
        // However few the points, the last one stays on the end of the spline at (2, 0, 0), raised
        // by 5.
        engine::testing::ExpectNear(Tube(builder, 0)->points().back(), {2, 5, 0});
    }
}

TEST_F(SplineTubeBuilderTest, ColoursOnlyWhenAnEndColourIsNotTransparentBlack) {
    struct Case {
        const char* name;
        engine::Color start, end;
        // One colour for each of the three points, blended from start to end with alpha included.
        // The middle is half of 255, 127.5, and is expected as 127, so the fraction is dropped. An
        // empty list means that no colours were set.
        std::vector<engine::Color32> expected;
    } cases[] = {
        {"both transparent black", {0, 0, 0, 0}, {0, 0, 0, 0}, {}},
        {"a start colour alone", {1, 1, 1, 1}, {0, 0, 0, 0}, {{255, 255, 255, 255}, {127, 127, 127, 127}, {0, 0, 0, 0}}},
        {"an end colour alone", {0, 0, 0, 0}, {0, 0, 1, 1}, {{0, 0, 0, 0}, {0, 0, 127, 127}, {0, 0, 255, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own object, so the one from the case before is removed first.
        engine::Scene::DestroyAll();
        SplineTubeSettings settings;
        // Three points are the fewest that include a blended colour between the two ends.
        settings.subdivisions = 3;
        settings.startColor = c.start;
        settings.endColor = c.end;
        SplineTubeBuilder* builder = Build(settings);
        RunFrames(1);
        EXPECT_EQ(Tube(builder, 0)->colors(), c.expected);
    }
}

TEST_F(SplineTubeBuilderTest, WithoutAContainerNothingIsBuiltAndOneWarningSaysSo) {
    // The recorder has to exist before the component is added, or a warning given at that moment
    // would be missed.
    engine::testing::LogRecorder log;
    auto* lone = engine::GameObject::Create("lone");
    auto* builder = lone->AddComponent<SplineTubeBuilder>();
    // Several frames, so that a warning repeated every frame would push the count above one.
    RunFrames(3);
    EXPECT_TRUE(builder->tubes().empty());
    EXPECT_EQ(lone->transform().childCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

}  // namespace

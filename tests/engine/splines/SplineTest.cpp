// Splines: positions along a normalised t over Catmull-Rom and Bezier segments, the change event
// every edit raises, the container's matrix and template fields, and the point reduction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/PointReduction.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineContainer.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using SplineTest = SceneFixture;

// Checks spline evaluation, the events that edits raise, the container component and the point
// reduction, each against values worked out by hand. Evaluation and reduction run through tables
// of cases. The event test records what a subscriber hears and compares the whole list at the end.
// The container tests build game objects, so they rely on the scene fixture, while the reduction
// test needs none.
TEST_F(SplineTest, PositionsAlongTheSpline) {
    const Spline none;
    const Spline one({{{1, 2, 3}}});
    const Spline straight({{{0, 0, 0}}, {{4, 0, 0}}});
    const Spline bent({{{0, 0, 0}}, {{1, 0, 0}}, {{2, 2, 0}}});
    // Tangents make the segment a Bezier curve: it bulges where Catmull-Rom would run straight.
    const Spline bezier({{{0, 0, 0}, std::nullopt, Vector3{0, 3, 0}}, {{3, 0, 0}, Vector3{0, 3, 0}, std::nullopt}});
    // With three knots, t = 0.5 falls on the middle one; values outside 0 to 1 give the end knots.
    // Tangents are offsets from their knot, so the Bezier control points are (0, 0), (0, 3), (3,
    // 3) and (3, 0). Halfway, x = (3 * 3 + 3) / 8 = 1.5 and y = (3 * 3 + 3 * 3) / 8 = 2.25.
    struct Case {
        const Spline* spline;
        float t;
        Vector3 expected;
    } cases[] = {
        {&none, 0.5f, {0, 0, 0}},      {&one, 0.7f, {1, 2, 3}},      {&straight, 0, {0, 0, 0}},
        {&straight, 0.5f, {2, 0, 0}},  {&straight, 1, {4, 0, 0}},    {&bent, 0.5f, {1, 0, 0}},
        {&bent, 1, {2, 2, 0}},         {&bent, -1, {0, 0, 0}},       {&bent, 2, {2, 2, 0}},
        {&bezier, 0.5f, {1.5f, 2.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(c.spline->EvaluatePosition(c.t), c.expected);
    }
    // Inside a segment the curve leaves the straight line between knots.
    EXPECT_LT(bent.EvaluatePosition(0.25f).y, 0);
}

TEST_F(SplineTest, EveryEditRaisesTheChangeEventAfterTheEdit) {
    Spline spline;
    Spline other;
    // The last field is the knot count when the event arrives: the first Add has to report 1, not
    // 0, which shows that the edit came first.
    std::vector<std::tuple<const Spline*, int, SplineModification, int>> heard;
    // The event is shared by all splines, so one subscription hears both `spline` and `other` and
    // tells them apart by address.
    const auto token = Spline::Changed().Subscribe([&heard](const Spline& s, int knot, SplineModification kind) {
        heard.emplace_back(&s, knot, kind, s.count());
    });
    spline.Add({{0, 0, 0}});
    spline.Add({{1, 0, 0}});
    spline.Insert(0, {{-1, 0, 0}});
    spline.SetKnot(2, {{2, 0, 0}});
    other.Add({{5, 5, 5}});
    spline.RemoveAt(1);
    spline.Clear();
    // The spline is empty by now, so each of these indexes is out of range. The expected list has
    // no entry for them: a refused edit raises no event.
    EXPECT_THROW(spline.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(spline.SetKnot(0, {}), std::out_of_range);
    EXPECT_THROW(spline.Insert(1, {}), std::out_of_range);
    // The callback holds a reference to the local list and the event outlives this test, so it has
    // to be removed before the list goes.
    Spline::Changed().Unsubscribe(token);

    using M = SplineModification;
    // Clearing concerns no single knot and reports -1.
    const std::vector<std::tuple<const Spline*, int, SplineModification, int>> expected{
        {&spline, 0, M::KnotInserted, 1}, {&spline, 1, M::KnotInserted, 2}, {&spline, 0, M::KnotInserted, 3},
        {&spline, 2, M::KnotModified, 3}, {&other, 0, M::KnotInserted, 1},  {&spline, 1, M::KnotRemoved, 2},
        {&spline, -1, M::ClearedKnots, 0},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(SplineTest, TheContainerPlacesItsSplinesWithItsObject) {
    auto* object = GameObject::Create("path");
    object->transform().SetPosition({0, 5, 0});
    object->transform().SetLocalScale({2, 2, 2});
    auto* container = object->AddComponent<SplineContainer>();
    container->AddSpline().Add({{1, 0, 0}});
    // The knot (1, 0, 0) is scaled by 2 and then moved up by 5, giving (2, 5, 0).
    ExpectNear(container->localToWorldMatrix().MultiplyPoint3x4(container->splines()[0]->EvaluatePosition(0)), {2, 5, 0});
}

TEST_F(SplineTest, TemplatesCarryTheKnotsAndACopyHasSplinesOfItsOwn) {
    // The template names the component by this string, so the type is registered before the
    // template is used.
    ComponentFactory::Instance().Register<SplineContainer>("SplineContainer");
    // A knot is a list of position, incoming tangent and outgoing tangent, with null for a tangent
    // that is not set. The second spline has no knots and still has to appear.
    const ObjectTemplate prefab("path", R"({"name": "path", "components": [{"type": "SplineContainer", "fields": {
        "splines": [[[[0, 0, 0], null, [0, 1, 0]], [[3, 0, 0], [0, 1, 0], null]], []]}}]})");
    GameObject* made = prefab.Instantiate();
    auto* container = made->GetComponent<SplineContainer>();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->splines().size(), 2u);
    EXPECT_EQ(container->splines()[0]->knots()[0].tangentOut, (Vector3{0, 1, 0}));
    EXPECT_EQ(container->splines()[1]->count(), 0);

    GameObject* copy = Object::Instantiate(made);
    // Equal captures show that the copy carries the same fields; the pointer check below shows
    // that it does not share the spline objects.
    EXPECT_EQ(ObjectTemplate::Capture(*copy), ObjectTemplate::Capture(*made));
    auto* copied = copy->GetComponent<SplineContainer>();
    EXPECT_NE(copied->splines()[0].get(), container->splines()[0].get());
}

TEST(PointReductionTest, KeepsThePointsFartherThanTheToleranceFromTheirChord) {
    using Points = std::vector<Vector3>;
    // With a tolerance of 0.15 a bump of 0.1 goes and one of 0.2 stays. Out of the plane, the
    // point at z = 0.5 splits the line first; the next, at z = 0.2, is then measured against the
    // new chord, which passes x = 2 at z = 0.25, and goes. In the loop the chord has no length, so
    // the middle point counts by its distance from the shared end.
    struct Case {
        const char* name;
        Points points;
        Points expected;
    } cases[] = {
        {"empty", {}, {}},
        {"two points", {{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}},
        {"a small bump goes", {{0, 0, 0}, {1, 0.1f, 0}, {2, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}},
        {"a large bump stays", {{0, 0, 0}, {1, 0.2f, 0}, {2, 0, 0}}, {{0, 0, 0}, {1, 0.2f, 0}, {2, 0, 0}}},
        {"a corner of wobbly legs",
         {{0, 0, 0}, {1, 0.1f, 0}, {2, -0.1f, 0}, {3, 0, 0}, {3, 3, 0}, {3.1f, 6, 0}, {3, 9, 0}},
         {{0, 0, 0}, {3, 0, 0}, {3, 9, 0}}},
        // The first split falls at the far corner; the points before it still bend.
        {"a bend before the far corner", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 4, 0}, {5, 0, 0}},
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 4, 0}, {5, 0, 0}}},
        // The first split falls at the first corner; the ones after it are found on its right.
        {"a zigzag keeps every corner", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}},
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}},
        {"out of the plane", {{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0.2f}, {3, 0, 0}}, {{0, 0, 0}, {1, 0, 0.5f}, {3, 0, 0}}},
        {"a loop back to the start", {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points reduced{{9, 9, 9}};  // whatever was there goes
        ReducePoints(c.points, 0.15f, reduced);
        EXPECT_EQ(reduced, c.expected);
    }
}

}  // namespace
}  // namespace engine::testing

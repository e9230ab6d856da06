// Homing volleys: how many copies a launch makes and how they are named and aimed, the volleys of
// several launch entries, the flight of one copy (arrival, wobble planes, the speed once the
// wobble stops, speeds that cannot be rescaled), the manager's hand-out of targets, and the
// components' way through a template and a copy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/EffectRandomController.h"
#include "render/EffectRandomControllerMulti.h"
#include "render/EffectRandomMananger.h"
#include "render/EffectRandomSet.h"
#include "render/lua/wrap_render.h"

namespace QoEffect {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class HomingTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Qolibs::RegisterRenderLua();  // the factory entries a copy is made with
        // A fixed seed keeps the random counts, scatter and wobble the same from run to run.
        engine::Random::InitState(7);
        // Height 2 matters to the flight tests: a copy started at (0, 2, -10) is level with the
        // target and 20 units away along z, so homing alone changes neither its x nor its y.
        target = &GameObject::Create("Target")->transform();
        target->SetPosition({0, 2, 10});
    }

    // A controller on "Launcher" whose template child "Missile" (inactive) steers with an
    // EffectRandomSet that flies slowly enough to stay while a test counts.
    template <class C = EffectRandomController>
    C* MakeController(int min, int max, bool steered = true) {
        GameObject* launcher = GameObject::Create("Launcher");
        GameObject* missile = GameObject::Create(steered ? "Missile" : "Spark");
        // Parenting the template child before a launch gives it child index 0, which Copies relies
        // on.
        missile->transform().SetParent(&launcher->transform());
        missile->SetActive(false);
        // Without steering the child is named "Spark" and has no EffectRandomSet, which is the way
        // to make a copy fail. With it, 0.1 units a second is under 0.002 a frame, so copies don't
        // reach the target during a count.
        if (steered) missile->AddComponent<EffectRandomSet>()->MoveSpeed = 0.1f;
        auto* controller = launcher->AddComponent<C>();
        controller->Min = min;
        controller->Max = max;
        controller->CopyObj = missile;
        controller->TargetTran = target;
        return controller;
    }

    // The copies under a controller, in creation order: every child after the template child.
    static std::vector<GameObject*> Copies(const EffectRandomController& controller) {
        std::vector<GameObject*> copies;
        const Transform& launcher = controller.transform();
        // Starts at 1 to pass over the template child. A test that adds another child before the
        // launch would have it counted as a copy.
        for (int i = 1; i < launcher.childCount(); ++i) copies.push_back(launcher.GetChild(i)->gameObject());
        return copies;
    }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (const GameObject* object : objects) names.push_back(object->name());
        return names;
    }

    // A lone copy at `from`, steered towards the target (already enabled, so already flying).
    EffectRandomSet* MakeCopy(const Vector3& from) {
        GameObject* copy = GameObject::Create("Copy");
        copy->transform().SetPosition(from);
        // The object is active, so the component is enabled here, before the caller can set its
        // fields. Fields read during flight can be set afterwards, but values drawn on enabling
        // need the component switched off and on again.
        auto* steering = copy->AddComponent<EffectRandomSet>();
        steering->InitSet(target, false);
        return steering;
    }

    Transform* target = nullptr;
};

struct CountCase {
    int min;
    int max;
    // Compared as a whole set, so a count that never turns up fails a row just as an unexpected
    // one does.
    std::set<int> counts;  // every count seen over the seeds, and no other
};

class HomingCountTest : public HomingTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(HomingCountTest, TheCountRunsFromMinUpToButNotIncludingMax) {
    const CountCase& row = GetParam();
    std::set<int> seen;
    // Forty seeds give the row {1, 3} room to show both 1 and 2. One launch could only show that a
    // count lies in range, not that each allowed count occurs.
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        auto* controller = MakeController(row.min, row.max);
        controller->OnInit();
        RunFrames(1);
        seen.insert(static_cast<int>(Copies(*controller).size()));
        EXPECT_EQ(controller->targePos, target->position()) << "the volley keeps where the target was";
        // The launcher takes its copies with it, so the next seed starts with a fresh controller
        // and a child list of its own.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
    EXPECT_EQ(seen, row.counts);
}

// Max is excluded, so {1, 3} yields 1 or 2. Where Max is not above Min the count is Min: {2, 2}
// gives 2 and the reversed {3, 1} gives 3. {0, 1} leaves only 0, an empty volley that still
// records the target's position.
INSTANTIATE_TEST_SUITE_P(Bounds, HomingCountTest,
                         ::testing::Values(CountCase{1, 3, {1, 2}}, CountCase{2, 2, {2}}, CountCase{3, 1, {3}},
                                           CountCase{0, 1, {0}}));

TEST_F(HomingTest, CopiesAreNumberedDownwardsInCreationOrderAndStartSteered) {
    auto* controller = MakeController(3, 4);
    // A frame is 1/60 s, so two frames make about 0.033 s, short of 0.04, and the third makes
    // 0.05.
    controller->DelayTime = 0.04f;
    controller->OnInit();
    RunFrames(2);
    EXPECT_TRUE(Copies(*controller).empty()) << "the launch waits DelayTime";
    RunFrames(1);
    const auto copies = Copies(*controller);
    // With a count of 3 the first copy made gets the 3 and the last gets the 1. The number is
    // added to the name of the template child.
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"Missile3", "Missile2", "Missile1"}));
    for (GameObject* copy : copies) {
        EXPECT_TRUE(copy->activeSelf());
        // Steering is checked in the very frame of the launch: target handed over and flight
        // begun, without waiting for another update.
        auto* steering = copy->GetComponent<EffectRandomSet>();
        ASSERT_NE(steering, nullptr);
        EXPECT_EQ(steering->tTarget.get(), target);
        EXPECT_TRUE(steering->flying());
    }
    EXPECT_FALSE(controller->CopyObj->activeSelf()) << "the template child stays inactive";
}

TEST_F(HomingTest, EnabledWithUseSelfTargetAndATargetItLaunchesByItself) {
    for (const bool withTarget : {true, false}) {
        GameObject* launcher = GameObject::Create("Launcher");
        // Held inactive while its fields are filled in. The launch is decided on enabling, so an
        // active launcher would be asked before CopyObj, UseSelfTarget and TargetTran were set.
        launcher->SetActive(false);
        GameObject* missile = GameObject::Create("Missile");
        missile->transform().SetParent(&launcher->transform());
        missile->SetActive(false);
        missile->AddComponent<EffectRandomSet>();
        auto* controller = launcher->AddComponent<EffectRandomController>();
        // Equal bounds fix the count at 2, whatever the random state.
        controller->Min = controller->Max = 2;
        controller->CopyObj = missile;
        controller->UseSelfTarget = true;
        if (withTarget) controller->TargetTran = target;
        launcher->SetActive(true);
        RunFrames(1);
        // UseSelfTarget alone isn't enough: in the second round there is no target, and enabling
        // launches nothing.
        EXPECT_EQ(Copies(*controller).size(), withTarget ? 2u : 0u) << "with a target: " << withTarget;
    }
}

struct AreaCase {
    bool useYArea;
    bool heightsVary;
};

class HomingAreaTest : public HomingTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(HomingAreaTest, AreaPointsScatterAroundTheTargetAndTheTargetStaysAtTheLast) {
    auto* controller = MakeController(6, 6);
    controller->IsAreaEffect = true;
    controller->AreaRadiu = 2;
    controller->UseYArea = GetParam().useYArea;
    // Copied before the launch, because the launch moves the target itself from point to point and
    // its later position no longer gives the centre.
    const Vector3 centre = target->position();
    controller->OnInit();
    RunFrames(1);
    const auto copies = Copies(*controller);
    ASSERT_EQ(copies.size(), 6u);
    // A set of exact heights: one entry means the copies share a height, more than one means the
    // scatter reached y.
    std::set<float> heights;
    for (GameObject* copy : copies) {
        const Vector3 aim = copy->GetComponent<EffectRandomSet>()->targetPos();
        // The bound holds for each axis by itself, so AreaRadiu describes a box. A point at (2, 2)
        // in x and z would pass though it is about 2.8 from the centre.
        EXPECT_LE(std::fabs(aim.x - centre.x), 2.0f);
        EXPECT_LE(std::fabs(aim.z - centre.z), 2.0f);
        EXPECT_LE(std::fabs(aim.y - centre.y), 2.0f);
        heights.insert(aim.y);
    }
    // More than one height also shows that a copy keeps an aim of its own. Aims read from the
    // shared target would all equal its last position.
    EXPECT_EQ(heights.size() > 1, GetParam().heightsVary);
    if (!GetParam().heightsVary) {
        EXPECT_EQ(*heights.begin(), centre.y);
    }
    // The target is left at the point of the last copy and not put back, so a second launch would
    // scatter around that point. The centre used for this volley remains in targePos.
    EXPECT_EQ(target->position(), copies.back()->GetComponent<EffectRandomSet>()->targetPos());
    EXPECT_EQ(controller->targePos, centre) << "the scatter centre is where the target was";
}

INSTANTIATE_TEST_SUITE_P(Heights, HomingAreaTest, ::testing::Values(AreaCase{false, false}, AreaCase{true, true}));

TEST_F(HomingTest, EveryScheduledMultiStepFiresTheMissilesOfEveryEntry) {
    auto* multi = MakeController<EffectRandomControllerMulti>(1, 1);
    // Two entries schedule two steps, at 0 and 0.04 s, but a step fires the whole list. The first
    // makes 3 + 3 = 6 copies, the second 6 more, hence 12 and not 6 by the third frame.
    multi->LaunchInfos = {{3, 0}, {3, 0.04f}};
    // Ten seconds would hold back a launch far beyond the three frames run here, so copies
    // appearing at once show that it is ignored.
    multi->DelayTime = 10;  // not used by a multi controller
    multi->OnInit();
    RunFrames(1);
    // Numbering starts again for each entry, so names repeat within a volley and can't serve to
    // tell copies apart.
    EXPECT_EQ(Names(Copies(*multi)),
              (std::vector<std::string>{"Missile3", "Missile2", "Missile1", "Missile3", "Missile2", "Missile1"}));
    RunFrames(2);
    EXPECT_EQ(Copies(*multi).size(), 12u) << "the second entry's step fires both entries again";
}

TEST_F(HomingTest, TheControllersOnInitRunsTheMostDerivedLaunchStep) {
    auto* multi = MakeController<EffectRandomControllerMulti>(1, 1);
    // The entry's delay of 5 s plays no part here: the step is started by the base's schedule and
    // makes its 2 missiles without looking at LaunchDelay.
    multi->LaunchInfos = {{2, 5}};
    // The qualified call bypasses the multi controller's own OnInit. The step it schedules is
    // still the derived one. The base step would have made a single "Missile1", since Min and Max
    // are 1.
    multi->EffectRandomController::OnInit();  // schedules "DelayInit" after DelayTime (0)
    RunFrames(1);
    EXPECT_EQ(Names(Copies(*multi)), (std::vector<std::string>{"Missile2", "Missile1"}))
        << "the multi controller's step, not its base's single copy";
}

TEST_F(HomingTest, AFailingCopyIsLoggedAndEndsTheVolley) {
    const engine::testing::LogRecorder log;
    // False gives a template without EffectRandomSet, so setting up the first copy fails.
    auto* controller = MakeController(3, 3, false);
    controller->OnInit();
    RunFrames(1);
    // The trailing space belongs to the message, and the names are those of the launcher and the
    // template child, not of the copy.
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"effect Launcher copyobj Spark fail "});
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u) << "the failure goes on to the engine's boundary";
    const auto copies = Copies(*controller);
    // The copy is made before its steering is looked up, so the failure leaves one behind, still
    // inactive, and copies two and three are never made.
    ASSERT_EQ(copies.size(), 1u) << "no copy after the failing one";
    EXPECT_FALSE(copies.front()->activeSelf());
}

TEST_F(HomingTest, ALaunchWithoutCopyOrTargetDoesNothing) {
    auto* withoutTarget = MakeController(2, 2);
    withoutTarget->TargetTran = nullptr;
    auto* withoutCopy = MakeController(2, 2);
    withoutCopy->CopyObj = nullptr;
    // Both launches are asked for explicitly, so the missing reference alone is what stops them.
    withoutTarget->OnInit();
    withoutCopy->OnInit();
    RunFrames(1);
    EXPECT_TRUE(Copies(*withoutTarget).empty());
    EXPECT_TRUE(Copies(*withoutCopy).empty());
}

TEST_F(HomingTest, TheManagerHandsEachListItsTargetAndStartsIt) {
    Transform* root = &GameObject::Create("Root")->transform();
    auto* first = MakeController(1, 1);
    auto* second = MakeController(1, 1);
    auto* gone = MakeController(1, 1);
    auto* rooted = MakeController(2, 2);
    // Cleared so that a target found afterwards can only have come from the manager.
    first->TargetTran = second->TargetTran = rooted->TargetTran = nullptr;
    auto* manager = GameObject::Create("Manager")->AddComponent<EffectRandomMananger>();
    // The destroyed and the null entry stand before and after a live one: they are passed over,
    // and "second" behind the destroyed one still gets its target.
    manager->RandomList = {first, gone, second, nullptr};
    manager->RandomListRoot = {rooted};
    engine::Object::DestroyImmediate(gone->gameObject());
    // The first argument goes to RandomList, the second to RandomListRoot. The call starts the
    // controllers too, as nothing here calls OnInit on them.
    manager->InitSet(target, root);
    EXPECT_EQ(first->TargetTran.get(), target);
    EXPECT_EQ(second->TargetTran.get(), target);
    EXPECT_EQ(rooted->TargetTran.get(), root);
    RunFrames(1);
    EXPECT_EQ(Copies(*first).size(), 1u);
    EXPECT_EQ(Copies(*second).size(), 1u);
    EXPECT_EQ(Copies(*rooted).size(), 2u);
}

struct ArrivalCase {
    const char* what;
    Vector3 offset;  // from the target
    float allTime;
    bool gone;  // after its first update
};

// Lets the test framework print a failing row by its description.
void PrintTo(const ArrivalCase& row, std::ostream* out) { *out << row.what; }

class HomingArrivalTest : public HomingTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(HomingArrivalTest, ACopyAtItsAimOrPastItsTimeGoesOnItsFirstUpdate) {
    const ArrivalCase& row = GetParam();
    EffectRandomSet* copy = MakeCopy(target->position() + row.offset);
    copy->allTime = row.allTime;
    // The object may be destroyed during the frame, which would leave the plain pointer dangling.
    // The weak handle can still be asked afterwards whether it lives.
    const engine::Weak<GameObject> object(copy->gameObject());
    RunFrames(1);
    EXPECT_EQ(!object, row.gone) << row.what;
}

// The first two rows sit on either side of the arrival distance, at 0.006 and 0.02. The other two
// start 20 units away and differ in time: after one frame of about 0.0167 s, 0.01 has run out and
// 0.02 has not.
INSTANTIATE_TEST_SUITE_P(Arrivals, HomingArrivalTest,
                         ::testing::Values(ArrivalCase{"within 0.01", {0.006f, 0, 0}, 5, true},
                                           ArrivalCase{"just outside 0.01", {0.02f, 0, 0}, 5, false},
                                           ArrivalCase{"past allTime", {0, 0, -20}, 0.01f, true},
                                           ArrivalCase{"within allTime", {0, 0, -20}, 0.02f, false}));

TEST_F(HomingTest, ACopyWhoseTargetIsGoneStaysWhereItIs) {
    EffectRandomSet* copy = MakeCopy({0, 0, 0});
    copy->MoveSpeed = 5;
    RunFrames(2);
    // Taken after two frames of real flight, so the copy has to hold the place it reached, not its
    // starting point.
    const Vector3 stopped = copy->transform().position();
    engine::Object::DestroyImmediate(target->gameObject());
    RunFrames(3);
    EXPECT_EQ(copy->transform().position(), stopped);
    // Losing the target doesn't end the flight state: the copy is neither destroyed nor marked as
    // stopped.
    EXPECT_TRUE(copy->flying());
}

struct PlaneCase {
    RandomMoveCoordinates plane;
    bool heightMoves;
};

class HomingPlaneTest : public HomingTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(HomingPlaneTest, TheWobbleMovesInItsPlaneOnly) {
    const PlaneCase& row = GetParam();
    // Start and target share x = 0 and y = 2, so a change in x or y comes from the wobble and not
    // from homing.
    EffectRandomSet* copy = MakeCopy({0, 2, -10});
    copy->RandomMoveCoordinates = row.plane;
    copy->MoveMix = 1;
    copy->MoveMax = 3;
    copy->RandomMoveSpeed = 50;
    copy->RandomRange = 0.5f;
    copy->MoveSpeed = 4;
    // Forty frames are about 0.67 s, and at speed 4 that is some 2.7 of the 20 units. The copy
    // neither arrives nor runs out of time, so it is still there to be read each frame.
    copy->allTime = 10;
    // Drawn again with the wobble settings in place.
    copy->SetEnabled(false);
    copy->SetEnabled(true);
    float widest = 0;
    bool heightMoved = false;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        const Vector3 at = copy->transform().position();
        widest = std::max(widest, std::fabs(at.x));
        // Remembered over the frames, because a wobbling copy may be back at height 2 on the last
        // one. The exact comparison works for XZ, where y must not be touched at all.
        heightMoved = heightMoved || at.y != 2;
    }
    EXPECT_GT(widest, 0.01f) << "the copy wobbles sideways";
    EXPECT_EQ(heightMoved, row.heightMoves);
}

// XZ is the one plane here without y. XY and XYZ both move the height, and all three move x.
INSTANTIATE_TEST_SUITE_P(Planes, HomingPlaneTest,
                         ::testing::Values(PlaneCase{RandomMoveCoordinates::XZ, false},
                                           PlaneCase{RandomMoveCoordinates::XY, true},
                                           PlaneCase{RandomMoveCoordinates::XYZ, true}));

struct FixCase {
    float fixSpeed;
    bool slowerThanDistance;  // distance / allTime beats FixSpeed: that is the speed kept
};

class HomingFixTest : public HomingTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(HomingFixTest, AfterBeginFixTimeTheWobbleStopsAndTheSpeedFromFixSpeedStays) {
    const FixCase& row = GetParam();
    EffectRandomSet* copy = MakeCopy({0, 2, -10});  // 20 from the target
    copy->RandomMoveCoordinates = RandomMoveCoordinates::XY;
    copy->MoveMix = copy->MoveMax = 1;
    copy->MoveSpeed = 2;
    copy->FixSpeed = row.fixSpeed;
    // The wobble is to stop after 0.1 s, about six frames, when the copy has covered roughly 0.2
    // units at speed 2.
    copy->BeginFixTime = 0.1f;
    copy->allTime = 5;
    float distance = 0;
    // The copy reports the change by setting its plane to None. The limit of 30 frames, half a
    // second, ends the loop if that never happens, and the assertion after it then fails.
    for (int frame = 0; frame < 30 && copy->RandomMoveCoordinates != RandomMoveCoordinates::None; ++frame) {
        // Measured before the frame runs, since the new speed is worked out from where the copy
        // stood when the frame began.
        distance = Vector3::Distance(copy->transform().position(), target->position());
        RunFrames(1);
    }
    ASSERT_EQ(copy->RandomMoveCoordinates, RandomMoveCoordinates::None);
    // With a distance near 19.8 and allTime 5, distance / allTime is about 3.96. That beats a
    // FixSpeed of 1 and is kept as it is. It is below 10, so in the other row it is multiplied by
    // 10, giving about 39.6.
    const float expected = row.slowerThanDistance ? distance / 5 : 10 * distance / 5;
    EXPECT_NEAR(copy->MoveSpeed, expected, 1e-4f);
    const Vector3 before = copy->transform().position();
    RunFrames(1);
    // The distance has shrunk by now, so a speed worked out again each frame would differ. It is
    // fixed once.
    EXPECT_FLOAT_EQ(copy->MoveSpeed, expected) << "the speed stays";
    EXPECT_NEAR(Vector3::Distance(before, copy->transform().position()), expected / 60, 1e-4f)
        << "a straight step at that speed, no wobble";
}

INSTANTIATE_TEST_SUITE_P(Speeds, HomingFixTest, ::testing::Values(FixCase{1, true}, FixCase{10, false}));

TEST_F(HomingTest, AWobblingCopyWithoutAPositiveSpeedKeepsItAndStaysFinite) {
    // Neither value can be scaled to a wanted step length, where a division by zero would spread
    // NaN or infinity into the position. The speed must also be left as it was set.
    for (const float speed : {0.0f, -1.0f}) {
        EffectRandomSet* copy = MakeCopy({0, 2, -10});
        copy->RandomMoveCoordinates = RandomMoveCoordinates::XY;  // z moves by the homing step alone
        copy->MoveSpeed = speed;
        RunFrames(5);
        EXPECT_EQ(copy->MoveSpeed, speed);
        const Vector3 at = copy->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "speed " << speed;
        // Speed 0 may stay at -10 and a negative one may back away, so the check allows both and
        // rules out only an approach.
        EXPECT_LE(at.z, -10.0f) << "a speed of zero or less never approaches";
        engine::Object::DestroyImmediate(copy->gameObject());
    }
}

TEST_F(HomingTest, TheAccelerationCurveScalesTheStep) {
    EffectRandomSet* plain = MakeCopy({0, 2, -10});
    EffectRandomSet* curved = MakeCopy({0, 2, -10});
    plain->MoveSpeed = curved->MoveSpeed = 6;
    // Both keys have the value 3, so the factor is 3 wherever in its flight the copy reads the
    // curve.
    curved->Acceleration = engine::AnimationCurve::Linear(0, 3, 1, 3);
    RunFrames(1);
    // At speed 6 a frame of 1/60 s moves 0.1. With the factor 3 it moves 0.3.
    EXPECT_NEAR(plain->transform().position().z, -10 + 0.1f, 1e-4f);
    EXPECT_NEAR(curved->transform().position().z, -10 + 0.3f, 1e-3f);
}

std::string VolleyTemplate() {
    // Found relative to this source file. A file that can't be opened gives an empty string and no
    // exception, so callers have to check for that.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/homing/volley.prefab");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HomingTest, TheComponentsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    const std::string text = VolleyTemplate();
    ASSERT_FALSE(text.empty()) << "the template beside the Lua tests";
    GameObject* original = engine::ObjectTemplate("volley.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    auto* manager = original->GetComponent<EffectRandomMananger>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->RandomList.size(), 2u);
    // The list holds base-class references, so the cast shows that the template made the derived
    // controller and didn't reduce it to its base.
    auto* multi = dynamic_cast<EffectRandomControllerMulti*>(manager->RandomList[1].get());
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->LaunchInfos.size(), 2u);
    EXPECT_EQ(multi->LaunchInfos[1].NumberOfMissiles, 3);
    EXPECT_FLOAT_EQ(multi->LaunchInfos[1].LaunchDelay, 0.5f);
    auto* single = manager->RandomList[0].get();
    // References in the template must lead to objects of this instance, so they are compared with
    // what a search by path under the same root finds.
    EXPECT_EQ(single->CopyObj.get(), original->transform().Find("Single/Missile")->gameObject());
    EXPECT_EQ(single->TargetTran.get(), original->transform().Find("Target"));
    auto* steering = single->CopyObj->GetComponent<EffectRandomSet>();
    EXPECT_EQ(steering->RandomMoveCoordinates, RandomMoveCoordinates::XZ);
    EXPECT_EQ(steering->Acceleration.keys().size(), 2u);
    EXPECT_TRUE(steering->IsLookAt);

    const auto captured = engine::ObjectTemplate::Capture(*original);
    GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The capture includes the root's name, so the copy is given the original's name to keep that
    // from counting as a difference.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every component, field and reference";
    // Equal captures alone leave open which object a reference reaches. This one must lead to the
    // copy's own "Area" child, not back into the original.
    EXPECT_EQ(copy->GetComponent<EffectRandomMananger>()->RandomListRoot[0]->gameObject(),
              copy->transform().Find("Area")->gameObject());
}

}  // namespace
}  // namespace QoEffect

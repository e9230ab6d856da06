// The forwarders as scripts use them: member errors for missing objects, numbers not booleans,
// life-cycle registrations and reports, physics steps per frame, and 2D contacts with records.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "scene/SceneScriptFixture.h"
#include "scene/physics/LifeCyclelManager.h"

namespace {

// Runs short Lua chunks against the bound forwarders and reads the results back as C++ values.
// Callbacks write to a Lua table through note(), and Log() joins it into one string, so the order
// of calls can be compared. Life-cycle and PhysicsFrame tests advance whole player frames, while
// the 2D test steps its world directly. Registrations and the time scale live outside the script
// state and are put back in TearDown.
class ForwardersLuaTest : public qotest::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        // With a fixed frame time the number of physics steps in a frame depends only on the time
        // scale, not on the speed of the machine.
        engine::Player::SetFixedStep(true);
        engine::Player::Reset();
        engine::Input::Reset();
        // These are globals, so later chunks can use them. note() looks up log at each call, which
        // lets a test start over with log = {}.
        Run("log = {} function note(s) log[#log + 1] = s end "
            "function joined() return table.concat(log, ',') end");
    }
    void TearDown() override {
        // The manager is a singleton; without this a 'Hero' registration would still be first in
        // line for the next test.
        Qolibs::LifeCyclelManager::Instance().Clear();
        engine::Time::SetTimeScale(1);
        SceneScriptFixture::TearDown();
    }
    std::string Log() { return Eval<std::string>("joined()"); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Player::RunFrame();
    }
};

TEST_F(ForwardersLuaTest, MissingObjectsRaiseErrorsNamingTheMember) {
    // Only the object is nil; the other arguments are well formed, so the error has to come from
    // the missing object.
    const char* calls[] = {
        "Qolibs.PhysicsInputUtil.PauseAudio(nil)",
        "Qolibs.PhysicsInputUtil.RaycastByUICamera(nil, '', 10)",
        "Qolibs.PhysicsInputUtil.Quaternion_Slerp(nil, Engine.Quaternion(0, 0, 0, 1), 0.5)",
        "Qolibs.PhysicsInputUtil.InitRigidbody(nil, true, false, 0)",
        "Qolibs.PhysicsInputUtil.AddCapsuleColliderInfo(nil, 1, 2, 0, 0, 0)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        const std::string member = std::string(call).substr(25, std::string(call).find('(') - 25);
        EXPECT_NE(ErrorOf(call).find(member), std::string::npos) << ErrorOf(call);
    }
}

TEST_F(ForwardersLuaTest, ButtonsAndHitsReachTheScriptAsValues) {
    // math.type gives "integer" for neither a boolean nor a float. Scripts must compare the result
    // with 0 or 1, since 0 counts as true in Lua.
    EXPECT_EQ(Eval<std::string>("math.type(Qolibs.PhysicsInputUtil.GetMouseButtonDown(0))"), "integer");
    // Layer 31 is what the empty layer name in RaycastByPoint stands for. The unit box at z = 5
    // has its near face at 4.5, the distance expected below.
    Run("go = Engine.GameObject('box') go.transform.position = Engine.Vector3(0, 0, 5) "
        "Qolibs.GoUtil.ChangeLayer02(go, 31) box = Qolibs.GoUtil.AddComponent(go, 'BoxCollider')");
    Run("hit = Qolibs.PhysicsInputUtil.RaycastByPoint(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 1), '', 50)");
    EXPECT_EQ(Eval<std::string>("hit.collider.gameObject.name"), "box");
    EXPECT_NEAR(Eval<double>("hit.distance"), 4.5, 1e-3);
    EXPECT_EQ(Eval<int>("#Qolibs.PhysicsInputUtil.GetGyroAttrbute()"), 3);
    // A miss still returns a hit object, with a nil collider, so a script can read its fields
    // without testing the result first.
    EXPECT_TRUE(Eval<bool>("Qolibs.PhysicsInputUtil.RaycastByPoint(Engine.Vector3(0, 0, 0), "
                           "Engine.Vector3(0, 0, -1), '', 50).collider == nil"));
}

TEST_F(ForwardersLuaTest, TemplatesReportAwakeThenStartToTheFirstRegistration) {
    // The object's "(Clone)" is dropped to find 'Hero'. The second registration under that name
    // does not replace the first, whose own table arrives as t. The empty name is never called
    // here.
    Run("M = Qolibs.LifeCyclelManager.Instance "
        "M:AddRegister('Hero', function(t, n) note(t.id .. ':' .. n) end, { id = 'first' }) "
        "M:AddRegister('Hero', function(t, n) note('second:' .. n) end, { id = 'second' }) "
        "M:AddRegister('', function(t, n) note('empty') end, {}) "
        "hero = Engine.GameObject('Hero(Clone)') Qolibs.GoUtil.AddComponent(hero, 'LifeCycleCompoment')");
    Frames(1);
    EXPECT_EQ(Log(), "first:Awake,first:Start");

    // Ghost wakes and starts with nobody registered. Those reports are lost, so the callback added
    // afterwards hears nothing in the next two frames.
    Run("log = {} ghost = Engine.GameObject('Ghost(Clone)') Qolibs.GoUtil.AddComponent(ghost, 'LifeCycleCompoment')");
    Frames(1);
    Run("M:AddRegister('Ghost', function(t, n) note('ghost:' .. n) end, {})");
    Frames(2);
    EXPECT_EQ(Log(), "") << "no replay for a later registration";

    // Removal frees the name for a new callback. CheckTrigger then reports 'Awake' by name,
    // without a new object.
    Run("M:RemoveRegister('Hero') "
        "M:AddRegister('Hero', function(t, n) note('again:' .. n) end, {}) M:CheckTrigger('Hero', 'Awake')");
    EXPECT_EQ(Log(), "again:Awake");
}

TEST_F(ForwardersLuaTest, PhysicsFrameCallsOncePerPhysicsStep) {
    Run("steps = 0 pf = Qolibs.GoUtil.AddComponent(Engine.GameObject('pf'), 'PhysicsFrame') "
        "pf:SetUpdateCall({}, function(t, dt) steps = steps + 1 last = dt end)");
    // Physics steps are 0.02 s long. A frame at half speed is too short for one, while at speed 6
    // it covers about 0.1 s and so five steps.
    struct Case {
        float timeScale;
        int steps;
    } cases[] = {{0.5f, 0}, {6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::Player::Reset();
        engine::Time::SetTimeScale(c.timeScale);
        Run("steps = 0");
        Frames(1);
        EXPECT_EQ(Eval<int>("steps"), c.steps);
    }
    // Set by the second case, as the first made no call. The time passed in stays the step length
    // and is not multiplied by the time scale.
    EXPECT_NEAR(Eval<double>("last"), 0.02, 1e-6);
}

TEST_F(ForwardersLuaTest, TwoDimensionalContactsArriveWithTheirRecords) {
    // The two pairs are 20 units apart so that they cannot touch each other. In each pair the
    // bodies are 0.5 apart and overlap from the start. Callbacks may be nil: the first pair has no
    // exit callback, the second only an enter one.
    Run(R"(
        local function body(name, x, trigger)
            local go = Engine.GameObject(name)
            go.transform.position = Engine.Vector3(x, 0, 0)
            Qolibs.PhysicsInputUtil.SetRigidbody2DVelocity(Qolibs.GoUtil.AddComponent(go, 'Rigidbody2D'), Engine.Vector2(0, 0))
            Qolibs.GoUtil.AddComponent(go, 'BoxCollider2D').isTrigger = trigger
            return go
        end
        local a = body('a', 0, false)
        body('b', 0.5, false)
        local c = Qolibs.GoUtil.AddComponent(a, 'PhysicsCollision2D')
        c:SetCollisionCallFun({ id = 'A' }, function(t, rec) note(t.id .. ' enter ' .. rec.gameObject.name) end,
            function(t, rec) note('stay') end, nil)
        local t = body('t', 20, true)
        body('u', 20.5, false)
        local tr = Qolibs.GoUtil.AddComponent(t, 'PhysicsTrigger2D')
        tr:SetCollisionCallFun({ id = 'T' }, function(tbl, other) note(tbl.id .. ' in ' .. other.gameObject.name) end,
            nil, nil)
    )");
    engine::Physics2DWorld::Instance().FixedStep(0.02f);
    // The log is searched, not compared as a whole, because the order in which the two pairs
    // report is not part of the test.
    const std::string first = Log();
    EXPECT_NE(first.find("A enter b"), std::string::npos) << first;
    EXPECT_NE(first.find("T in u"), std::string::npos) << first;
    // The bodies still overlap in the second step, which turns the enter into a stay.
    engine::Physics2DWorld::Instance().FixedStep(0.02f);
    EXPECT_NE(Log().find("stay"), std::string::npos);
}

}  // namespace

// TransQuick and MathUtil as the scripts call them: overloads chosen by the kinds of the
// arguments, refusals naming the member, and the main cases through the binding.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SceneScriptFixture.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/ExpectNear.h"
#include "engine/ui/RectTransform.h"
#include "scene/lua/wrap_scene.h"

namespace {

using engine::Transform;
using engine::Vector3;
using engine::testing::ExpectNear;

// Drives the Lua binding with short script chunks and reads the effect back in C++. Each test
// starts with two parentless transforms that exist twice over, as the pointers a and b and as Lua
// globals of the same names, so a chunk's change to one shows up in the other. Within a test the
// chunks build on one another's placements, so moving or dropping one changes the numbers expected
// further down.
class TransQuickLuaTest : public qotest::SceneScriptFixture {
protected:
    void SetUp() override {
        // The base SetUp goes first: the lines after it already run script and use env.
        SceneScriptFixture::SetUp();
        Run("Q = Qolibs.TransQuick.Ins");
        a = &Expose("a", {1, 2, 3});
        b = &Expose("b", {4, 6, 3});
    }
    // The script side owns the wrapper, not the transform, which belongs to its scene object.
    // Destroying the object therefore leaves the global in place, holding a wrapper whose target
    // is gone; the refusal tests depend on this.
    Transform& Expose(const char* name, const Vector3& position) {
        Transform& t = engine::GameObject::Create(name)->transform();
        t.SetPosition(position);
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaComponentRef<Transform>>(&t)));
        return t;
    }
    Transform* a = nullptr;
    Transform* b = nullptr;
};

TEST_F(TransQuickLuaTest, OverloadsOfOneCountAreChosenByKind) {
    Run("Q:Pos(a, 7, 8, 9)");
    EXPECT_EQ(a->position(), (Vector3{7, 8, 9}));
    // Two arguments again, as in the next call: a transform as the second one gives its world
    // position, a vector is the position itself.
    Run("Q:Pos(a, b)");
    EXPECT_EQ(a->position(), (Vector3{4, 6, 3}));
    Run("Q:Pos(a, Engine.Vector3(1, 1, 1))");
    EXPECT_EQ(a->position(), (Vector3{1, 1, 1}));

    // The rows only read, so all of them rest on the placement left above: a at (1, 1, 1), b still
    // at (4, 6, 3). For b against (4, 2, 3) only y differs, by 4.
    const struct {
        const char* expression;
        double expected;
    } distances[] = {
        {"Q:PosDist(Engine.Vector3(0, 0, 0), Engine.Vector3(3, 4, 0))", 5},
        {"Q:PosDist(a, b)", Vector3::Distance({1, 1, 1}, {4, 6, 3})},
        {"Q:PosDist(b, Engine.Vector3(4, 6, 0))", 3},
        {"Q:PosDist(b, 4, 2, 3)", 4},
        {"Q:LPosDist(a, b)", Vector3::Distance({1, 1, 1}, {4, 6, 3})},
        {"Q:LPosDist(b, Engine.Vector3(4, 6, 4))", 1},
    };
    for (const auto& d : distances) EXPECT_NEAR(Eval<double>(d.expression), d.expected, 1e-5) << d.expression;

    // Neither transform has a parent, so local and world positions agree; that is also why
    // LPosDist shares PosDist's expected value above.
    Run("Q:LPos(a, b)");
    EXPECT_EQ(a->localPosition(), (Vector3{4, 6, 3}));
    Run("Q:LPos(a, Engine.Vector3(0, 2, 0))");
    EXPECT_EQ(a->localPosition(), (Vector3{0, 2, 0}));

    // PosOffsetX01: a source transform and an offset, or a target x and a step.
    Run("Q:PosOffsetX01(a, b, 1)");
    EXPECT_EQ(a->position(), (Vector3{5, 6, 3}));
    // The step is a fraction of the way to the target x and isn't clamped: from 5 towards 7 with
    // step 2 gives 5 + (7 - 5) * 2 = 9.
    Run("Q:PosOffsetX01(a, 7, 2)");
    EXPECT_EQ(a->position(), (Vector3{9, 6, 3}));

    // A yaw of 90 turns forward from +Z to +X; the pitch of 90 below points it straight down.
    Run("Q:SetLRotation(a, 0, 90, 0)");
    ExpectNear(a->forward(), {1, 0, 0});
    Run("Q:SetLRotation(a, Engine.Vector3(90, 0, 0))");
    ExpectNear(a->forward(), {0, -1, 0});
    Run("Q:SetLRotation(a, Engine.Quaternion(0, 0, 0, 3))");  // scripts write x, y, z, w
    EXPECT_EQ(a->localRotation(), (engine::Quaternion{0, 0, 0, 3}));
}

TEST_F(TransQuickLuaTest, WrongKindsNilAndDestroyedTransformsRaiseNamingTheMember) {
    // The wording depends on what failed. A count that some overload has, with the wrong kinds,
    // reads "these 2 argument(s)"; a count that none has reads "takes 3 argument(s)". Where the
    // message names a position, #1 is the first argument after the receiver Q.
    const struct {
        const char* chunk;
        const char* fragment;
    } cases[] = {
        {"Q:Pos(a, 'x')", "no overload of 'Qolibs.TransQuick:Pos' takes these 2 argument(s)"},
        {"Q:PosDist(a, 1)", "no overload of 'Qolibs.TransQuick:PosDist'"},
        {"Q:SetLRotation(a, Engine.Vector2(1, 2))", "no overload of 'Qolibs.TransQuick:SetLRotation'"},
        {"Q:PosX(nil, 1)", "bad argument #1 to 'Qolibs.TransQuick:PosX' (live Engine.Transform expected, got nil)"},
        {"Q:Pos(a, 1, 2)", "no overload of 'Qolibs.TransQuick:Pos' takes 3 argument(s)"},
        {"Q:SizeDelta(a, 1, 2)", "bad argument #1 to 'Qolibs.TransQuick:SizeDelta' (live Engine.RectTransform"},
        {"Qolibs.MathUtil.isInUmbrella(a, nil, 1, 1)", "'Qolibs.MathUtil.isInUmbrella'"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorOf(c.chunk).find(c.fragment), std::string::npos) << ErrorOf(c.chunk);

    // The global b still holds its wrapper, so this checks a destroyed transform rather than nil,
    // both as the one to move and as the source.
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_NE(ErrorOf("Q:PosX(b, 1)").find("bad argument #1 to 'Qolibs.TransQuick:PosX'"), std::string::npos);
    EXPECT_NE(ErrorOf("Q:Pos(a, b)").find("'Qolibs.TransQuick:Pos'"), std::string::npos);

    // A rectangle without a parent makes the C++ call throw; the script must get that as an error
    // that still names the member.
    auto* loose = engine::GameObject::Create("loose")->AddComponent<engine::RectTransform>();
    env->Global().Set("loose", env->MakeOwnedRef(std::make_unique<engine::LuaComponentRef<engine::RectTransform>>(loose)));
    EXPECT_NE(ErrorOf("Q:RTransCenterV3(loose)").find("RTransCenterV3"), std::string::npos);
}

// A transform argument takes a live transform's or rectangle's wrapper and nothing else.
TEST_F(TransQuickLuaTest, TransformArgumentsTakeLiveTransformsAndRectanglesOnly) {
    auto* rect = engine::GameObject::Create("rect")->AddComponent<engine::RectTransform>();
    auto* goneRect = engine::GameObject::Create("goneRect")->AddComponent<engine::RectTransform>();
    using RectRef = engine::LuaComponentRef<engine::RectTransform>;
    env->Global().Set("rect", env->MakeOwnedRef(std::make_unique<RectRef>(rect)));
    env->Global().Set("goneRect", env->MakeOwnedRef(std::make_unique<RectRef>(goneRect)));
    // This wraps a's own live game object, yet it is refused below: an object is not turned into
    // its transform.
    env->Global().Set("object", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(a->gameObject())));
    // Both are destroyed after their wrappers were made, so the globals outlive their targets.
    engine::Object::DestroyImmediate(goneRect->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());

    const struct {
        const char* argument;
        Transform* moved;  // nullptr: refused
    } cases[] = {
        {"a", a},
        {"rect", rect},
        {"b", nullptr},
        {"goneRect", nullptr},
        {"object", nullptr},
        {"Engine.Vector3(1, 2, 3)", nullptr},
        {"{}", nullptr},
    };
    for (const auto& c : cases) {
        const std::string chunk = std::string("Q:PosX(") + c.argument + ", 42)";
        if (c.moved == nullptr) {
            EXPECT_NE(ErrorOf(chunk).find("bad argument #1 to 'Qolibs.TransQuick:PosX' (live Engine.Transform expected"),
                      std::string::npos)
                << chunk << ": " << ErrorOf(chunk);
        } else {
            Run(chunk);
            EXPECT_EQ(c.moved->position().x, 42) << chunk;
        }
    }
}

TEST_F(TransQuickLuaTest, MainCasesThroughTheBinding) {
    Run("Q:Pos(a, 0, 0, 0)");
    // From 0 a step of 1.5 overshoots the target by 0.5 and isn't arrival; the second step would
    // end further off than it began, so it snaps to 1 and returns true. The results go through
    // globals because Run hands nothing back.
    Run("r1 = Q:DisplacementOffset(a, Engine.Vector3(1, 0, 0), 1.5)");
    Run("r2 = Q:DisplacementOffset(a, Engine.Vector3(1, 0, 0), 1.5)");
    EXPECT_FALSE(env->Global().Get<bool>("r1"));
    EXPECT_TRUE(env->Global().Get<bool>("r2"));
    EXPECT_EQ(a->position(), (Vector3{1, 0, 0}));

    // A step longer than the distance lands exactly on the target; the negative one below backs
    // away from it, from z 5 to 6.
    Run("Q:MoveTowardsPos01(a, Engine.Vector3(1, 0, 5), 100)");
    EXPECT_EQ(a->position(), (Vector3{1, 0, 5}));
    Run("Q:MoveTowardsPos01(a, Engine.Vector3(1, 0, 0), -1)");
    ExpectNear(a->position(), {1, 0, 6});

    // The y and the base of z come from b, while x comes out 0, neither b's 10 nor a's old 1.
    Run("Q:Pos(b, 10, 3, 0) Q:PosOffsetForward(a, b, 2)");
    ExpectNear(a->position(), {0, 3, 2});

    Run("p = Q:GetCenterRadiusPos(0, 0, 45, 5, 0, 0, 0)");
    EXPECT_NEAR(Eval<double>("p.z"), -5, 1e-5);
    EXPECT_NEAR(Eval<double>("p.x"), 0, 1e-5);
    EXPECT_NEAR(Eval<double>("Qolibs.TransQuick.Bezier2(Engine.Vector3(0, 0, 0), Engine.Vector3(4, 8, 0), "
                             "Engine.Vector3(8, 0, 0), 0.5).y"),
                4, 1e-5);
    EXPECT_FALSE(Eval<bool>("Qolibs.MathUtil.IsInOval(0, 0, 4, 2, 4, 0)"));
    Run("Q:Pos(a, 0, 0, 0) Q:Pos(b, 0, 0, 0)");
    // At one position the angle counts as 90, so half the opening decides: 90.5 takes it in, 89.5
    // does not.
    EXPECT_TRUE(Eval<bool>("Qolibs.MathUtil.isInUmbrella(a, b, 181, 1)"));
    EXPECT_FALSE(Eval<bool>("Qolibs.MathUtil.isInUmbrella(a, b, 179, 1)"));

    // The velocity fields can be written and read from script, the vector one included.
    Run("Q.currentVelocity = 2.5");
    EXPECT_EQ(Eval<double>("Q.currentVelocity"), 2.5);
    Run("Q.Ve3Velocity = Engine.Vector3(1, 2, 3)");
    EXPECT_EQ(Eval<double>("Q.Ve3Velocity.y"), 2);
    EXPECT_TRUE(Eval<bool>("Q == Qolibs.TransQuick.Ins"));
}

}  // namespace

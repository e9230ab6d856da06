// Tweens and the random source as the scripts see them: settings chained on the tween they get
// back, Lua functions as callbacks, sequences, kills by target, and the seeded draws.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Runs tweens and random draws from Lua chunks and checks the values they leave in Lua globals. A
// chunk starts a tween whose getter and setter are Lua functions, RunFrames moves time forward,
// and Global reads back what the setter stored. Names that a later chunk or a C++ check needs are
// globals, because a Lua local ends with its chunk. Sixty frames make one second, which is what
// the expected values are worked out from.
class LuaTweenTest : public SceneFixture {
protected:
    // Runs once before the first test, so the bindings are registered before SetUp opens an
    // environment.
    static void SetUpTestSuite() {
        RegisterTweenLua();
        RegisterRandomLua();
    }
    void SetUp() override {
        SceneFixture::SetUp();
        env = std::make_unique<LuaEnv>();
    }
    void TearDown() override {
        // The environment outlives the scene teardown, so Lua functions still held as tween
        // callbacks remain callable while that runs.
        SceneFixture::TearDown();
        env.reset();
    }
    LuaArgs Run(const std::string& chunk) { return env->DoString(chunk, "test"); }
    template <class T>
    T Global(const char* name) {
        return env->Global().Get<T>(name);
    }
    // An empty result means that nothing was thrown. Searching it for a message part then gives
    // npos, so a missing error fails the check.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const LuaException& e) {
            return e.message();
        }
        return "";
    }

    std::unique_ptr<LuaEnv> env;
};

TEST_F(LuaTweenTest, SettingsChainOnTheTweenAndCallbacksAreLuaFunctions) {
    Run(R"(
        value, log = 0, {}
        local function note(text) return function() log[#log + 1] = text end end
        tween = Engine.Tween.To(function() return value end, function(v) value = v end, 10, 0.5)
        same = tween:SetEase(5):SetLoops(2, 1):OnStart(note("start")):OnStepComplete(note("step"))
                    :OnComplete(note("complete")):OnKill(note("kill"))
        chained = rawequal(same, tween)
    )");
    // rawequal skips metamethods, so this proves that the setters hand back the very same Lua
    // object and not a new wrapper.
    EXPECT_TRUE(Global<bool>("chained"));
    // 15 frames are 0.25 s, half of one 0.5 s loop. InQuad squares the progress: 10 * 0.5 * 0.5 =
    // 2.5.
    RunFrames(15);
    EXPECT_NEAR(Global<double>("value"), 2.5, 1e-3);  // InQuad at a half
    // 75 frames in total are 1.25 s, past the end of two 0.5 s loops.
    RunFrames(60);
    EXPECT_DOUBLE_EQ(Global<double>("value"), 0);  // yoyo: back at the start
    Run(R"(
        order = table.concat(log, ",")
        active = tween:IsActive()
    )");
    // Each loop logs one step. The kill entry comes without a Kill call, since a finished tween is
    // killed by default.
    EXPECT_EQ(Global<std::string>("order"), "start,step,step,complete,kill");
    EXPECT_FALSE(Global<bool>("active"));
}

TEST_F(LuaTweenTest, ControlsAndTheCurveEaseReachTheTween) {
    // SetAutoKill(false) keeps the tween usable after Complete, which the Restart in the second
    // chunk depends on.
    Run(R"(
        value = 0
        tween = Engine.Tween.To(function() return value end, function(v) value = v end, 100, 1)
        tween:SetEase({{0, 0, 0, 0}, {1, 1, 0, 0}}):SetDelay(0.25):SetAutoKill(false)
    )");
    RunFrames(30);  // 0.25 s past the delay
    // The curve has flat tangents at both ends, so it follows 3t^2 - 2t^3. At t = 0.25 that is
    // 0.1875 - 0.03125 = 0.15625, times 100.
    EXPECT_NEAR(Global<double>("value"), 15.625, 0.05);
    Run(R"(
        tween:Pause()
        playing = tween:IsPlaying()
        elapsed = tween:Elapsed()
        tween:Complete()
        complete, atEnd = tween:IsComplete(), value
        tween:Restart()
        restarted = value
        tween:Kill()
    )");
    EXPECT_FALSE(Global<bool>("playing"));
    // Elapsed leaves out the delay: 0.5 s have run, of which 0.25 s count. The tolerance is a
    // little more than one frame.
    EXPECT_NEAR(Global<double>("elapsed"), 0.25, 0.02);
    EXPECT_TRUE(Global<bool>("complete"));
    EXPECT_DOUBLE_EQ(Global<double>("atEnd"), 100);
    EXPECT_DOUBLE_EQ(Global<double>("restarted"), 0);
}

TEST_F(LuaTweenTest, ASequenceFromScriptsTakesTweensPausesAndCallbacks) {
    Run(R"(
        n, m, killed = 0, 0, false
        seq = Engine.Tween.Sequence()
        seq:Append(Engine.Tween.ToInt(function() return n end, function(v) n = v end, 10, 0.5))
           :AppendInterval(0.25)
           :AppendCallback(function() seq:Kill() end)
           :Append(Engine.Tween.To(function() return m end, function(v) m = v end, 1, 0.5))
           :OnKill(function() killed = true end)
        length = seq:Duration()
    )");
    // 0.5 + 0.25 + 0.5; the callback takes no time.
    EXPECT_NEAR(Global<double>("length"), 1.25, 1e-6);
    // 1.5 s would be enough for the whole sequence, but the callback kills it at 0.75 s, so the
    // second tween never moves m from 0.
    RunFrames(90);
    EXPECT_EQ(Global<int>("n"), 10);
    EXPECT_DOUBLE_EQ(Global<double>("m"), 0);
    EXPECT_TRUE(Global<bool>("killed"));
}

TEST_F(LuaTweenTest, TweensOfAScriptTargetDieWithItOrByItsName) {
    GameObject* object = GameObject::Create("panel");
    env->Global().Set("panel", env->MakeOwnedRef(std::make_unique<LuaGameObject>(object)));
    Run(R"(
        x = 0
        local function get() return x end
        local function set(v) x = v end
        a = Engine.Tween.To(get, set, 1, 1):SetTarget(panel)
        b = Engine.Tween.To(get, set, 1, 1):SetTarget(panel)
        c = Engine.Tween.To(get, set, 1, 1)
        killed = Engine.Tween.Kill(panel, true)
        states = tostring(a:IsActive()) .. tostring(b:IsActive()) .. tostring(c:IsActive())
    )");
    // The count covers a and b, while c has no target and stays active. No frame has run, so x can
    // only be 1 because the true argument moves the killed tweens to their end value.
    EXPECT_EQ(Global<int>("killed"), 2);
    EXPECT_EQ(Global<std::string>("states"), "falsefalsetrue");
    EXPECT_DOUBLE_EQ(Global<double>("x"), 1);
}

TEST_F(LuaTweenTest, WrongArgumentsAreLuaErrors) {
    Run("t = Engine.Tween.To(function() return 0 end, function() end, 1, 1)");
    EXPECT_NE(ErrorOf("t:SetLoops(2, 7)").find("unknown loop type"), std::string::npos);
    EXPECT_NE(ErrorOf("t:Append(t)").find("only a sequence"), std::string::npos);
    EXPECT_NE(ErrorOf("t:SetEase('fast')").find("an ease number or a curve"), std::string::npos);
    EXPECT_NE(ErrorOf("Engine.Tween.Sequence():Append(nil)").find("a tween expected"), std::string::npos);
}

TEST_F(LuaTweenTest, RandomDrawsFollowTheSeedAndTheKindOfTheirBounds) {
    Run(R"(
        Engine.Random.InitState(3)
        whole = Engine.Random.Range(1, 4)
        fraction = Engine.Random.Range(0.0, 1)
        kinds = math.type(whole) .. "," .. math.type(fraction)
    )");
    // Seeding again replays the sequence, so the C++ draws must come in the script's order: the
    // integer first, then the float. One float bound, as in Range(0.0, 1), is enough to make the
    // draw a float.
    Random::InitState(3);
    EXPECT_EQ(Global<int>("whole"), Random::Range(1, 4));
    EXPECT_FLOAT_EQ(static_cast<float>(Global<double>("fraction")), Random::Range(0.0f, 1.0f));
    EXPECT_EQ(Global<std::string>("kinds"), "integer,float");
}

}  // namespace
}  // namespace engine::testing

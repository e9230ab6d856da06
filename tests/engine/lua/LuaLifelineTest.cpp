// A component registered as its own class and handed to the scripts as itself is held by its
// lifeline: destroyed, it tests as null, arrives in C++ as nullptr and refuses method calls,
// with no read of the freed object.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

class Keeper final : public MonoBehaviour {
public:
    int count = 0;
};

class LuaLifelineTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        static const bool registered = [] {
            LuaRegistry::Instance()
                .Class<Keeper>("LuaTest.Keeper")
                .Method("Bump", [](Keeper* k) { return ++k->count; })
                .StaticFunction("IsGone", [](Keeper* k) { return k == nullptr; });
            return true;
        }();
        (void)registered;
        env.emplace();
        keeper = GameObject::Create("keeper")->AddComponent<Keeper>();
        env->Global().Set("k", env->MakeRef(keeper));
    }
    void TearDown() override {
        env.reset();
        SceneFixture::TearDown();
    }
    template <class T>
    T Eval(const std::string& expression) {
        env->DoString("__v = " + expression, "test");
        return env->Global().Get<T>("__v");
    }

    std::optional<LuaEnv> env;
    Keeper* keeper = nullptr;
};

TEST_F(LuaLifelineTest, ADestroyedComponentTestsNullArrivesAsNullptrAndRefusesCalls) {
    EXPECT_EQ(Eval<int>("k:Bump()"), 1);
    EXPECT_FALSE(Eval<bool>("IsNull(k)"));
    EXPECT_FALSE(Eval<bool>("LuaTest.Keeper.IsGone(k)"));
    Object::DestroyImmediate(keeper->gameObject());
    EXPECT_TRUE(Eval<bool>("IsNull(k)"));
    EXPECT_TRUE(Eval<bool>("LuaTest.Keeper.IsGone(k)"));
    try {
        env->DoString("k:Bump()", "test");
        ADD_FAILURE() << "a call on a destroyed component ran";
    } catch (const LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("called on a destroyed LuaTest.Keeper"), std::string::npos) << e.what();
    }
    // Collecting the box frees what it held of the lifeline.
    env->DoString("k = nil collectgarbage()", "test");
}

}  // namespace
}  // namespace engine::testing

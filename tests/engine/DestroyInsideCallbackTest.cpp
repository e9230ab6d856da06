// Destroying "at once" from inside the destroyed object's own code: the callbacks run and the
// object reads as gone, but its memory stays until the outermost engine call returns, so the
// code still on the stack may touch it. Under the address sanitizer a free that came too early
// shows as a use after free.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/FullBodyBipedIK.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Weak.h"
#include "engine/support/Journal.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Counts its frees, so that a test can tell parked memory from freed memory.
int gFreed = 0;

// Destroys at once what `victim` picks when the chosen callback runs, then writes and reads its
// own members, as real code does after a call that may have destroyed it.
class SelfDestroyer : public MonoBehaviour, public IPointerClickHandler {
public:
    // Runs when the memory is really released, which may be later than OnDestroy; the gap between
    // the two is what these tests measure.
    ~SelfDestroyer() override { ++gFreed; }

    // Compared with the name each callback passes to Act. Left empty it matches none of them,
    // which makes a passive component for tests that destroy it from outside.
    std::string on;                             // the callback that destroys
    std::function<Object*(SelfDestroyer&)> victim;  // what it destroys
    int touched = 0;

    void OnPointerClick(PointerEventData&) override { Act("OnPointerClick"); }

protected:
    void Update() override { Act("Update"); }
    void LateUpdate() override { Act("LateUpdate"); }
    void FixedUpdate() override { Act("FixedUpdate"); }
    void OnTriggerEnter(Collider*) override { Act("OnTriggerEnter"); }
    void OnDisable() override { Journal::Add("OnDisable"); }
    void OnDestroy() override { Journal::Add("OnDestroy"); }

private:
    // Everything after DestroyImmediate runs on an object already torn down. Reading `on` and
    // writing `touched` are the deliberate accesses to its memory, so they have to stay after the
    // call. The journal then shows the teardown entries first and "touched 6" last for "Update".
    void Act(const std::string& callback) {
        if (callback != on || !victim) return;
        Object::DestroyImmediate(victim(*this));
        // Holds only if no other destroyer was freed earlier in the same test, as the counter is
        // shared by the whole process.
        EXPECT_EQ(gFreed, 0) << "freed while its own " << callback << " runs";
        touched = static_cast<int>(on.size());
        Journal::Add("touched " + std::to_string(touched));
    }
};

class DestroyInsideCallbackTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The counter outlives a test, and destroyers still alive at the end of an earlier one may
        // be freed during its cleanup; without the reset they would be counted here.
        gFreed = 0;
    }

    // A started destroyer on its own object, with a trigger collider beside it.
    SelfDestroyer* Make(const std::string& on, std::function<Object*(SelfDestroyer&)> victim) {
        GameObject* object = GameObject::Create("destroyer");
        auto* destroyer = object->AddComponent<SelfDestroyer>();
        // The component is already attached when its fields are filled in. No frame runs in
        // between, so no callback sees them half set.
        destroyer->on = on;
        destroyer->victim = std::move(victim);
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        return destroyer;
    }
};

// The two choices of victim: the component alone, or the game object that carries it. Both
// functions have the same signature, so a test can pick one with a conditional expression.
Object* Itself(SelfDestroyer& self) { return &self; }
Object* ItsObject(SelfDestroyer& self) { return self.gameObject(); }

struct CallbackCase {
    const char* callback;
    // True destroys the game object with everything on it, false only the component.
    bool wholeObject;
};

class DestroyInOwnCallbackTest : public DestroyInsideCallbackTest,
                                 public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(DestroyInOwnCallbackTest, RunsTheTeardownAndFreesOnlyAfterTheCallbackReturns) {
    const CallbackCase& row = GetParam();
    SelfDestroyer* destroyer = Make(row.callback, row.wholeObject ? ItsObject : Itself);
    GameObject* object = destroyer->gameObject();
    // Weak handles read as empty once their target is destroyed, so the checks after the frames
    // need not touch the raw pointers.
    const Weak<SelfDestroyer> watch(destroyer);
    const Weak<GameObject> watchObject(object);
    // A trigger needs something to meet. Both objects are created at the same default place, so
    // their boxes overlap, and the rigidbody makes the pair take part in the simulation.
    if (std::string(row.callback) == "OnTriggerEnter") {
        GameObject* other = GameObject::Create("other");
        other->AddComponent<BoxCollider>();
        other->AddComponent<Rigidbody>();
    }
    // Drops whatever the setup wrote, since the journal is compared as a whole below.
    Journal::Clear();

    Time::SetTimeScale(2);  // a fixed step in every frame
    // The second frame shows that a destroyed component gets no further callbacks: the expected
    // journal holds one teardown and one touch.
    RunFrames(2);

    EXPECT_EQ(Journal::Take(), (Entries{"OnDisable", "OnDestroy", "touched " + std::to_string(std::string(row.callback).size())}));
    EXPECT_FALSE(watch);
    // One in both variants, since only one SelfDestroyer exists whichever victim was picked.
    EXPECT_EQ(gFreed, 1) << "freed once the frame's call returned";
    EXPECT_EQ(static_cast<bool>(watchObject), !row.wholeObject);
    // The raw object pointer may be used only where the object itself survived.
    if (!row.wholeObject) {
        EXPECT_EQ(object->GetComponent<SelfDestroyer>(), nullptr);
        EXPECT_EQ(object->GetComponents<MonoBehaviour>().size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DestroyInOwnCallbackTest,
                         ::testing::Values(CallbackCase{"Update", false}, CallbackCase{"Update", true},
                                           CallbackCase{"LateUpdate", false}, CallbackCase{"FixedUpdate", true},
                                           CallbackCase{"OnTriggerEnter", false},
                                           CallbackCase{"OnTriggerEnter", true}),
                         [](const auto& info) {
                             // Callbacks such as Update appear in two rows and test names have to
                             // be unique, hence the suffix: "Update_Object" and
                             // "Update_Component".
                             return std::string(info.param.callback) + (info.param.wholeObject ? "_Object" : "_Component");
                         });

TEST_F(DestroyInsideCallbackTest, AnEventHandlerThatDestroysItsTargetKeepsItsMemoryUntilTheDeliveryEnds) {
    SelfDestroyer* destroyer = Make("OnPointerClick", ItsObject);
    GameObject* target = destroyer->gameObject();
    PointerEventData data;
    Journal::Clear();

    // The handler counts as having run even though it destroyed its target, so Execute cannot
    // depend on the target still being there afterwards. The 14 below is the length of
    // "OnPointerClick".
    EXPECT_TRUE(ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(Journal::Take(), (Entries{"OnDisable", "OnDestroy", "touched 14"}));
    EXPECT_EQ(gFreed, 1);
    EXPECT_TRUE(Scene::RootObjects().empty());
}

TEST_F(DestroyInsideCallbackTest, ParkedMemoryWaitsForTheOutermostScope) {
    // Only the component goes; its object stays in the scene under the name "destroyer".
    Object::DestroyImmediate(Make("", nullptr));
    EXPECT_EQ(gFreed, 1) << "no scope open: freed at once";

    GameObject* object = Make("", nullptr)->gameObject();
    // A name of its own, so that the lookup below cannot be confused with the object left from the
    // first step.
    object->SetName("parked");
    const Weak<GameObject> watch(object);
    {
        const DispatchScope outer;
        {
            const DispatchScope inner;
            Object::DestroyImmediate(object);
        }
        // Still the one free from the first step. Memory is released when the last open scope
        // closes, and the outer one is still open here.
        EXPECT_EQ(gFreed, 1) << "an inner scope's end frees nothing";
        EXPECT_FALSE(watch) << "gone for everyone meanwhile";
        EXPECT_EQ(GameObject::Find("parked"), nullptr);
    }
    EXPECT_EQ(gFreed, 2);
}

TEST_F(DestroyInsideCallbackTest, ADeferredDestroyDoneInsideAScopeIsParkedToo) {
    GameObject* object = Make("", nullptr)->gameObject();
    // Destroy only queues the object. DestroyDeferred carries the queue out, here inside a scope,
    // so the teardown happens at once but the release waits for the scope's end.
    Object::Destroy(object);
    {
        const DispatchScope scope;
        SceneRegistry::Instance().DestroyDeferred();
        EXPECT_EQ(gFreed, 0);
    }
    EXPECT_EQ(gFreed, 1);
}

// A component whose own code calls a script that destroys it, reached from a script.
class ScriptCaller final : public MonoBehaviour {
public:
    ~ScriptCaller() override { ++gFreed; }
    // The increment after the script is the point: it writes to the component after the script may
    // have destroyed it, so the memory has to be there still.
    void Fire(const std::function<void()>& script) {
        script();
        ++fired;
    }
    int fired = 0;
};

TEST_F(DestroyInsideCallbackTest, AScriptThatRemovesTheComponentCallingItLeavesItsMemoryUntilTheScriptReturns) {
    // The registry is one for the process, so the static initializer registers the class once even
    // if the test is repeated.
    static const bool registered = [] {
        LuaRegistry::Instance()
            .Class<ScriptCaller>("LuaTest.ScriptCaller")
            .Method("Fire", [](ScriptCaller* c, std::function<void()> script) { c->Fire(script); })
            .StaticFunction("Remove", [](ScriptCaller* c) { Object::DestroyImmediate(c); });
        return true;
    }();
    (void)registered;
    LuaEnv env;
    auto* caller = GameObject::Create("caller")->AddComponent<ScriptCaller>();
    env.Global().Set("c", env.MakeRef(caller));

    // The calls nest as script, Fire, script function, Remove, DestroyImmediate, and then unwind
    // through Fire's increment. The second statement runs in the same chunk, so it shows that the
    // script already sees the component as null after Fire returns.
    env.DoString("c:Fire(function() LuaTest.ScriptCaller.Remove(c) end)\n"
                 "gone = IsNull(c)",
                 "test");
    EXPECT_TRUE(env.Global().Get<bool>("gone"));
    EXPECT_EQ(gFreed, 1);
}

// Hooks that note their name, one of which destroys the solver's component.
class IKHookTest : public DestroyInsideCallbackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IKHookTest, ASolverRemovedByItsOwnHookRaisesNoFurtherHook) {
    const std::string remover = GetParam();
    GameObject* body = GameObject::Create("body");
    FullBodyBipedIK* ik = body->AddComponent<FullBodyBipedIK>();
    IKSolverFullBody& solver = ik->solver;
    solver.iterations = 1;
    // The subscriber captures by value because it runs long after this helper has returned. It
    // notes its name before it destroys, so the remover's own entry is part of the journal.
    const auto hook = [&](Event<>& event, const char* name) {
        event.Subscribe([ik, name, remover] {
            Journal::Add(name);
            if (remover == name) Object::DestroyImmediate(ik);
        });
    };
    hook(solver.OnStoreDefaultLocalState, "OnStoreDefaultLocalState");
    hook(solver.OnPreUpdate, "OnPreUpdate");
    hook(solver.OnFixTransforms, "OnFixTransforms");
    hook(solver.OnPreSolve, "OnPreSolve");
    // This event passes an int to its subscribers, so the helper for events without arguments does
    // not fit.
    solver.OnPreIteration.Subscribe([ik, remover](int) {
        Journal::Add("OnPreIteration");
        if (remover == "OnPreIteration") Object::DestroyImmediate(ik);
    });
    // Left out of the order below on purpose: no case should get this far, and an entry from it
    // would make the comparison fail.
    hook(solver.OnPostUpdate, "OnPostUpdate");
    const Entries order{"OnStoreDefaultLocalState", "OnPreUpdate", "OnFixTransforms", "OnPreSolve", "OnPreIteration"};
    Journal::Clear();

    RunFrames(2);

    // Keeps the order up to and including the remover: "OnFixTransforms" leaves the first three
    // names. The remover has to be in the list, because the + 1 would otherwise step past its end.
    const Entries expected(order.begin(), std::find(order.begin(), order.end(), remover) + 1);
    EXPECT_EQ(Journal::Take(), expected);
    EXPECT_EQ(body->GetComponent<FullBodyBipedIK>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hooks, IKHookTest,
                         ::testing::Values("OnStoreDefaultLocalState", "OnPreUpdate", "OnFixTransforms",
                                           "OnPreIteration"));

}  // namespace
}  // namespace engine::testing

// Script functions on the solver's hooks: attached by Initiate as the fields stand then, called
// with the fields' values when the hooks fire, in the solver's order after LateUpdate.
#include "scene/IKSolverUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Log = std::vector<std::string>;

// The log is one function-local static used by the recorder component and by the closures the
// tests build. It outlives a single test, so SetUp must empty it before anything can record.
Log& Calls() {
    static Log log;
    return log;
}

// Marks the moment LateUpdate runs. Its entry lets the expected logs prove that hooks fire after
// it, and that a frame ran at all when no hook is expected.
class LateRecorder final : public engine::MonoBehaviour {
public:
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
};

class IKSolverUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        engine::Player::SetFixedStep(true);
        body = engine::GameObject::Create("body");
        body->AddComponent<LateRecorder>();
        // The solver goes on before the util, which the first test then finds in fbbIK without
        // having assigned it.
        ik = body->AddComponent<engine::FullBodyBipedIK>();
        util = body->AddComponent<Qolibs::IKSolverUtil>();
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    // The closure captures the name by value, because the parameter is gone when the solver fires
    // the hook.
    static std::function<void()> Note(std::string name) {
        return [name] { Calls().push_back(name); };
    }
    static std::function<void(int)> NoteIndex(std::string name) {
        return [name](int i) { Calls().push_back(name + std::to_string(i)); };
    }
    // Must run before Initiate, which leaves out a hook whose field is still empty at that time.
    void SetAll() {
        util->OnPreUpdate = Note("PreUpdate");
        util->OnPostUpdate = Note("PostUpdate");
        util->OnPreRead = Note("PreRead");
        util->OnPreSolve = Note("PreSolve");
        util->OnPreIteration = NoteIndex("PreIteration");
        util->OnPostIteration = NoteIndex("PostIteration");
        util->OnPreBend = Note("PreBend");
        util->OnPostSolve = Note("PostSolve");
        util->OnFixTransforms = Note("FixTransforms");
        util->OnStoreDefaultLocalState = Note("StoreDefaultLocalState");
    }

    engine::GameObject* body = nullptr;
    engine::FullBodyBipedIK* ik = nullptr;
    Qolibs::IKSolverUtil* util = nullptr;
};

TEST_F(IKSolverUtilTest, HooksFireInTheSolversOrderAfterLateUpdateWithIterationIndexes) {
    EXPECT_EQ(util->fbbIK.get(), ik);
    ik->solver.iterations = 2;
    SetAll();
    util->Initiate();
    engine::Player::RunFrame();
    // Two iterations give the index pairs 0 and 1, each closed by its PostIteration before the
    // next opens. PreBend follows once, after the last pair.
    const Log first{"LateUpdate",    "StoreDefaultLocalState", "PreUpdate",     "FixTransforms",
                    "PreRead",       "PreSolve",               "PreIteration0", "PostIteration0",
                    "PreIteration1", "PostIteration1",         "PreBend",       "PostSolve",
                    "PostUpdate"};
    EXPECT_EQ(Calls(), first);
    Calls().clear();
    ik->solver.iterations = 1;
    engine::Player::RunFrame();
    // StoreDefaultLocalState is gone because it fires in the first frame and not again. The
    // lowered iteration count takes effect without another Initiate.
    const Log second{"LateUpdate", "PreUpdate", "FixTransforms", "PreRead", "PreSolve", "PreIteration0",
                     "PostIteration0", "PreBend", "PostSolve", "PostUpdate"};
    EXPECT_EQ(Calls(), second);
}

TEST_F(IKSolverUtilTest, InitiateAttachesTheFieldsAsTheyStandAndCallsTheirValuesWhenFiring) {
    util->OnPreSolve = Note("solve");
    util->OnPreBend = Note("bend");
    util->OnPostSolve = Note("post");
    util->Initiate();
    // A second Initiate adds a second attachment and does not replace the first, so one solve
    // calls each attached hook twice.
    util->Initiate();
    util->OnPreRead = Note("read");      // set after Initiate: not attached
    util->OnPreBend = Note("new bend");  // replaced: the new value is called
    util->OnPostSolve = nullptr;         // emptied: skipped
    engine::Player::RunFrame();
    // "post" was attached twice but its field is empty by now, and "read" was filled too late, so
    // neither appears.
    const Log expected{"LateUpdate", "solve", "solve", "new bend", "new bend"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(IKSolverUtilTest, WithoutASolverOrOnceDestroyedNothingIsCalled) {
    engine::GameObject* bare = engine::GameObject::Create("bare");
    auto* lone = bare->AddComponent<Qolibs::IKSolverUtil>();
    EXPECT_EQ(lone->fbbIK.get(), nullptr);
    lone->OnPreUpdate = Note("lone");
    lone->Initiate();
    util->OnPreUpdate = Note("gone");
    util->Initiate();
    // The solver stays on the body and still runs in the next frame, so the hooks attached a line
    // earlier must not reach the destroyed component.
    engine::Object::DestroyImmediate(util);
    engine::Player::RunFrame();
    EXPECT_EQ(Calls(), Log{"LateUpdate"});
}

}  // namespace

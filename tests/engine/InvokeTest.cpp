// Delayed calls by method name: which method a name reaches, when it runs, and what ends it.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Offers one method that writes to the journal and one that throws, so a test can tell a call that
// ran from one that failed.
class Launcher : public MonoBehaviour {
protected:
    virtual void Launch() { Journal::Add("base launch"); }
    void Fail() { throw std::runtime_error("launch failed"); }

    static const InvokeMethods& Methods() {
        // A pointer to a virtual member calls the override of the object it is used on, so the
        // Launch entry reaches VolleyLauncher::Launch without being replaced. The table is built
        // once, on first use.
        static const InvokeMethods methods{Invocable("Launch", &Launcher::Launch), Invocable("Fail", &Launcher::Fail)};
        return methods;
    }
    const InvokeMethods& InvokeTable() const override { return Methods(); }
};

// Overrides the launch and offers one name more, keeping its base's.
class VolleyLauncher : public Launcher {
protected:
    void Launch() override { Journal::Add("volley launch"); }
    void Reload() { Journal::Add("reload"); }

    const InvokeMethods& InvokeTable() const override {
        static const InvokeMethods methods = [] {
            // Works on a copy, so the base's own table stays without Reload. Starting from an
            // empty table would lose Launch and Fail for the derived class.
            InvokeMethods all = Methods();
            all.insert(Invocable("Reload", &VolleyLauncher::Reload));
            return all;
        }();
        return methods;
    }
};

// Adds no names of its own, so asking it for Launch must end in an error.
class Silent : public MonoBehaviour {};

class InvokeTest : public SceneFixture {
protected:
    template <class T>
    static T* Make() {
        return GameObject::Create("launcher")->AddComponent<T>();
    }
    // Frames run until a call is heard, at most limit of them; the number run, or -1.
    static int FramesUntilEntry(int limit = 30) {
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1);
            // Taking the journal empties it, so the entry's text is gone for the caller; only the
            // frame count is left.
            if (!Journal::Take().empty()) return frames;
        }
        return -1;
    }
};

// One row: whether the object is a VolleyLauncher, the name asked for, and the entry it must
// leave.
struct NameCase {
    bool derived;
    const char* method;
    const char* heard;
};

class InvokeNameTest : public InvokeTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(InvokeNameTest, ANameRunsTheMostDerivedMethodOfferedUnderIt) {
    const NameCase& row = GetParam();
    MonoBehaviour* launcher = row.derived ? static_cast<MonoBehaviour*>(Make<VolleyLauncher>()) : Make<Launcher>();
    launcher->Invoke(row.method, 0);
    EXPECT_TRUE(Journal::Take().empty()) << "a delayed call never runs inside Invoke";
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), Entries{row.heard});
    RunFrames(3);
    EXPECT_TRUE(Journal::Take().empty()) << "one Invoke, one call";
}

INSTANTIATE_TEST_SUITE_P(Names, InvokeNameTest,
                         ::testing::Values(NameCase{false, "Launch", "base launch"},
                                           NameCase{true, "Launch", "volley launch"},
                                           NameCase{true, "Reload", "reload"}));

TEST_F(InvokeTest, WaitsScaledGameTime) {
    auto* launcher = Make<Launcher>();
    launcher->Invoke("Launch", 0.09f);
    // Six frames for 0.09 s means a frame step of at least 0.015 s and under 0.018 s: five fall
    // short and the sixth reaches it.
    EXPECT_EQ(FramesUntilEntry(), 6);

    Journal::Clear();
    Time::SetTimeScale(2);
    launcher->Invoke("Launch", 0.09f);
    // Each frame now counts double, so the third reaches 0.09 s of game time.
    EXPECT_EQ(FramesUntilEntry(), 3);

    Journal::Clear();
    Time::SetTimeScale(0);
    launcher->Invoke("Launch", 0.09f);
    EXPECT_EQ(FramesUntilEntry(), -1) << "a time scale of 0 holds the call";
}

TEST_F(InvokeTest, EachCallIsScheduledOnItsOwn) {
    auto* launcher = Make<Launcher>();
    launcher->Invoke("Launch", 0.05f);
    // Asked for second yet run first, and it does not replace the call already waiting.
    launcher->Invoke("Launch", 0);
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), Entries{"base launch"});
    RunFrames(5);
    EXPECT_EQ(Journal::Take(), Entries{"base launch"});
}

TEST_F(InvokeTest, ANameNotOfferedIsLoggedAndSchedulesNothing) {
    const LogRecorder log;
    auto* volley = Make<VolleyLauncher>();
    Make<Launcher>()->Invoke("Reload", 0);  // only the derived class offers it
    Make<Silent>()->Invoke("Launch", 0);
    volley->Invoke("launch", 0);  // names are exact
    RunFrames(2);
    EXPECT_TRUE(Journal::Take().empty());
    const auto errors = log.Texts(LogType::Error);
    // One error each for the wrong class, the class without the name and the wrong case. Asserted,
    // because errors[0] is read next.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"Reload\""), std::string::npos) << errors[0];
}

TEST_F(InvokeTest, AFailingCallIsLoggedAndTheNextStillRuns) {
    const LogRecorder log;
    auto* launcher = Make<Launcher>();
    launcher->Invoke("Fail", 0);
    launcher->Invoke("Launch", 0.04f);
    RunFrames(1);
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    // One frame has already run, so two more make three; the exception did not stop the launcher's
    // other call.
    EXPECT_EQ(FramesUntilEntry(), 2) << "the third frame after it was scheduled";
}

TEST_F(InvokeTest, ACallDiesWithItsBehaviourOrItsObjectsDeactivation) {
    auto* destroyed = Make<Launcher>();
    destroyed->Invoke("Launch", 0.05f);
    Object::Destroy(destroyed);
    auto* hidden = Make<Launcher>();
    hidden->Invoke("Launch", 0.05f);
    hidden->gameObject()->SetActive(false);
    RunFrames(1);
    // Only one frame has passed, less than the 0.05 s delay, so a call that was merely paused
    // would still be heard in the ten frames below.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(FramesUntilEntry(10), -1);
}

}  // namespace
}  // namespace engine::testing

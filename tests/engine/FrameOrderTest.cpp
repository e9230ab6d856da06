// The frame's phases, their order, and who runs in them.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/MainThread.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/Recorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

class FrameOrderTest : public SceneFixture {};

Routine NoteAcrossTheFrame() {
    co_await NextFrame{};
    Journal::Add("routine.afterUpdate");
    co_await WaitForEndOfFrame{};
    Journal::Add("routine.endOfFrame");
}

TEST_F(FrameOrderTest, PhasesRunInFrameOrderAndComponentsInCreationOrder) {
    Recorder* a = Recorder::Make("A");
    Recorder::Make("B");
    Recorder* doomed = Recorder::Make("C");
    RunFrames(1);  // 1/60 s: no fixed step yet
    EXPECT_EQ(Journal::Take(), (Entries{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                                        "A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
                                        "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));

    a->StartCoroutine(NoteAcrossTheFrame());
    Object::Destroy(doomed->gameObject());
    MainThread::Post([] { Journal::Add("post"); });
    RunFrames(1);  // 2/60 s: the first fixed step
    EXPECT_EQ(Journal::Take(),
              (Entries{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "routine.afterUpdate", "A.LateUpdate",
                       "B.LateUpdate", "routine.endOfFrame", "C.OnDisable", "C.OnDestroy", "post"}));
}

TEST_F(FrameOrderTest, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileEnabled) {
    Recorder* late = Recorder::Make("late");
    late->SetEnabled(false);
    Journal::Clear();
    RunFrames(2);
    EXPECT_EQ(Journal::Take(), Entries{});

    late->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));

    late->SetEnabled(false);
    late->SetEnabled(true);
    Journal::Clear();
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, StartWaitsForTheObjectToBecomeActive) {
    GameObject* object = GameObject::Create("sleeper");
    object->SetActive(false);
    Recorder::AddTo(object);
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), Entries{});

    object->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (Entries{"sleeper.Awake", "sleeper.OnEnable", "sleeper.Start", "sleeper.Update", "sleeper.LateUpdate"}));
}

// A component added while a phase runs does not run in that phase; it starts in the frame's
// Start phase if that is still to come, otherwise in the next frame.
struct MidPhaseCase {
    const char* phase;
    Entries sameFrame;
    Entries nextFrame;
};

class AddedMidPhaseTest : public FrameOrderTest, public ::testing::WithParamInterface<MidPhaseCase> {};

TEST_P(AddedMidPhaseTest, JoinsAtTheRightPhase) {
    const MidPhaseCase& row = GetParam();
    const std::string phase = row.phase;
    Time::SetTimeScale(2);  // 1/30 s of game time per frame: a fixed step in every frame
    Recorder* host = Recorder::Make("host");
    if (phase != "Start") RunFrames(1);  // the host must be started to get its per-frame calls
    host->On(phase, [phase](Recorder& self) {
        self.On(phase, nullptr);
        Recorder::Make("new");
    });
    const auto newEntries = [] {
        Entries entries;
        for (const auto& entry : Journal::Take()) {
            if (entry.starts_with("new.") && entry != "new.FixedUpdate") entries.push_back(entry);
        }
        return entries;
    };
    Journal::Clear();
    RunFrames(1);
    EXPECT_EQ(newEntries(), row.sameFrame);
    RunFrames(1);
    EXPECT_EQ(newEntries(), row.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, AddedMidPhaseTest,
    ::testing::Values(
        MidPhaseCase{"FixedUpdate",
                     {"new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"},
                     {"new.Update", "new.LateUpdate"}},
        MidPhaseCase{"Start", {"new.Awake", "new.OnEnable"}, {"new.Start", "new.Update", "new.LateUpdate"}},
        MidPhaseCase{"Update", {"new.Awake", "new.OnEnable"}, {"new.Start", "new.Update", "new.LateUpdate"}},
        MidPhaseCase{"LateUpdate", {"new.Awake", "new.OnEnable"}, {"new.Start", "new.Update", "new.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.phase); });

// A callback's exception is logged with its message and the other components still run.
class ThrowingCallbackTest : public FrameOrderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThrowingCallbackTest, IsLoggedAndTheNextComponentStillRuns) {
    const std::string callback = GetParam();
    LogRecorder logs;
    Recorder::OnNext(callback, [callback](Recorder&) { throw std::runtime_error("boom in " + callback); });
    Recorder::Make("thrower");
    Recorder::Make("next");
    RunFrames(3);
    Player::Shutdown();

    EXPECT_EQ(logs.Texts(LogType::Exception), Entries{"boom in " + callback})
        << "each callback but the per-frame ones runs once";
    const Entries journal = Journal::Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "next." + callback), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "thrower.OnDestroy"), journal.end());
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ThrowingCallbackTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "OnApplicationQuit", "OnDisable"));

TEST_F(FrameOrderTest, AThrowingUpdateThrowsEveryFrameWithoutStoppingOthers) {
    LogRecorder logs;
    Recorder::OnNext("Update", [](Recorder&) { throw std::runtime_error("update failed"); });
    Recorder::Make("thrower");
    Recorder::Make("next");
    Journal::Clear();
    RunFrames(2);
    EXPECT_EQ(logs.Texts(LogType::Exception), (Entries{"update failed", "update failed"}));
    const Entries journal = Journal::Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "next.Update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "thrower.LateUpdate"), 2);
}

// Behaviours that override some of the per-frame callbacks, in every way C++ allows: publicly,
// privately, in a base class only, or not at all. Each notes "<object>.<callback>".
void Note(const MonoBehaviour& self, const char* callback) { Journal::Add(self.name() + "." + callback); }

class UpdateOnly : public MonoBehaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        Note(*this, "Update");
        if (onUpdate) onUpdate();
    }
};
class InheritsUpdate final : public UpdateOnly {};
class PrivateLateUpdate final : public MonoBehaviour {
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};
class FixedAndGui final : public MonoBehaviour {
protected:
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void OnGUI() override { Note(*this, "OnGUI"); }
};
class StartOnly final : public MonoBehaviour {
    void Start() override { Note(*this, "Start"); }
};

template <class T>
T* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

TEST_F(FrameOrderTest, EachPhaseRunsTheBehavioursThatOverrideItInOrderOfAddition) {
    // Frames of 1/60 s: no fixed step in the first frame, one in each of the next two.
    Recorder::Make("all");
    auto* updater = Make<UpdateOnly>("update");
    Make<PrivateLateUpdate>("late");
    Make<FixedAndGui>("fixedGui");
    Make<InheritsUpdate>("inherits");
    Make<StartOnly>("start");
    Recorder* doomed = Recorder::Make("doomed");
    Journal::Clear();
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"all.Start", "start.Start", "doomed.Start", "all.Update", "update.Update",
                                        "inherits.Update", "doomed.Update", "all.LateUpdate", "late.LateUpdate",
                                        "doomed.LateUpdate", "fixedGui.OnGUI"}));

    // Mid-Update: one behaviour joins (it waits for the next frame), a later one goes at once.
    updater->onUpdate = [updater, doomed] {
        updater->onUpdate = nullptr;
        Make<UpdateOnly>("joined");
        Object::DestroyImmediate(doomed);
    };
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"all.FixedUpdate", "fixedGui.FixedUpdate", "doomed.FixedUpdate", "all.Update",
                                        "update.Update", "doomed.OnDisable", "doomed.OnDestroy", "inherits.Update",
                                        "all.LateUpdate", "late.LateUpdate", "fixedGui.OnGUI"}));
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"all.FixedUpdate", "fixedGui.FixedUpdate", "all.Update", "update.Update",
                                        "inherits.Update", "joined.Update", "all.LateUpdate", "late.LateUpdate",
                                        "fixedGui.OnGUI"}));
}

// A behaviour that goes leaves a gap in each phase it ran in, swept out later: whatever the order
// and the moment behaviours go, outside a walk or during one, and whoever joins after a sweep,
// the rest run once each in order of addition.
TEST_F(FrameOrderTest, BehavioursGoingInAnyOrderLeaveTheRestRunningInOrderOfAddition) {
    std::vector<std::pair<std::string, UpdateOnly*>> alive;
    int made = 0;
    const auto make = [&] {
        const std::string name = std::string("u").append(std::to_string(made++));
        alive.emplace_back(name, Make<UpdateOnly>(name.c_str()));
    };
    const auto destroy = [&](size_t at) {
        Object::DestroyImmediate(alive[at].second->gameObject());
        alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const auto expectAliveRun = [&](const char* what) {
        SCOPED_TRACE(what);
        RunFrames(1);
        Entries expected;
        for (const auto& [name, behaviour] : alive) expected.push_back(name + ".Update");
        EXPECT_EQ(Journal::Take(), expected);
    };
    for (int i = 0; i < 16; ++i) make();
    RunFrames(1);
    Journal::Clear();
    destroy(3), destroy(7);
    expectAliveRun("a few go: their gaps stay");
    destroy(0), destroy(0), destroy(0), destroy(0), destroy(5), destroy(1);
    expectAliveRun("most go: the gaps are swept out between the leaves");
    alive[0].second->onUpdate = [&] {
        alive[0].second->onUpdate = nullptr;
        destroy(2), destroy(1);
    };
    expectAliveRun("two go during the walk, after the one that destroys them");
    make(), make(), make();
    destroy(alive.size() - 2), destroy(0);
    expectAliveRun("those who joined after the sweeps go as well as older ones");
}

// Twelve behaviours made u0 to u11, some go, three more join (u12 to u14), some more go: each
// frame runs those left in order of addition, however the gaps lie (a roster drops those at its
// ends without renumbering anyone, and closes those between members up).
struct LeavingCase {
    const char* what;
    std::vector<int> first;
    std::vector<int> then;
};

class LeavingOrderTest : public FrameOrderTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingOrderTest, TheRestRunInOrderOfAddition) {
    std::vector<std::pair<int, UpdateOnly*>> alive;
    int made = 0;
    const auto make = [&alive, &made](int count) {
        for (const int end = made + count; made < end; ++made) {
            alive.emplace_back(made, Make<UpdateOnly>(std::string("u").append(std::to_string(made)).c_str()));
        }
    };
    const auto destroyAndRun = [&alive](const std::vector<int>& numbers) {
        for (const int number : numbers) {
            const auto found =
                std::find_if(alive.begin(), alive.end(), [number](const auto& entry) { return entry.first == number; });
            ASSERT_NE(found, alive.end()) << number;
            Object::DestroyImmediate(found->second->gameObject());
            alive.erase(found);
        }
        RunFrames(1);
        Entries expected;
        for (const auto& entry : alive) expected.push_back(entry.second->name() + ".Update");
        EXPECT_EQ(Journal::Take(), expected);
    };
    make(12);
    RunFrames(1);
    Journal::Clear();
    destroyAndRun(GetParam().first);
    make(3);
    RunFrames(1);
    Journal::Clear();
    destroyAndRun(GetParam().then);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, LeavingOrderTest,
    ::testing::Values(LeavingCase{"FromTheFront", {0, 1, 2, 3, 4, 5, 6, 7}, {8, 12, 9}},
                      LeavingCase{"FromTheBack", {11, 10, 9, 8, 7, 6, 5, 4}, {14, 3, 13}},
                      LeavingCase{"EveryOther", {0, 2, 4, 6, 8, 10, 1}, {13, 3, 11}},
                      LeavingCase{"FromTheMiddleOut", {5, 6, 4, 7, 3, 8, 2}, {0, 14, 11, 9}},
                      LeavingCase{"FrontAndBack", {0, 11, 1, 10, 2, 9, 3}, {4, 14, 12}},
                      LeavingCase{"Everyone", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {13}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    struct Row {
        float timeScale;
        int fixedSteps;  // seen over 60 frames of 1/60 s
    };
    // At a scale of 2 the first frame has a step too, but it comes before the new component's
    // Start, so the component sees one step less.
    for (const Row row : {Row{1, 50}, Row{2, 99}, Row{0, 0}}) {
        Time::SetTimeScale(row.timeScale);
        Recorder::Make("physics");
        PlayerOptions options;
        options.fixedStep = true;
        options.maxFrames = 60;
        Journal::Clear();
        Player::Run(options);
        const Entries journal = Journal::Take();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics.FixedUpdate"), row.fixedSteps)
            << "time scale " << row.timeScale;
    }
}

TEST_F(FrameOrderTest, FixedStepsSpreadOverFramesByTheAccumulator) {
    std::vector<int> stepsPerFrame;
    int steps = 0;
    Recorder* physics = Recorder::Make("physics");
    physics->On("FixedUpdate", [&steps](Recorder&) { ++steps; });
    physics->On("Update", [&](Recorder&) { stepsPerFrame.push_back(std::exchange(steps, 0)); });
    RunFrames(7);
    // 1/60 s per frame against steps of 0.02 s: five steps in six frames. The first frame's time
    // does not reach a step; the sixth frame's reaches one exactly.
    EXPECT_EQ(stepsPerFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
}

}  // namespace
}  // namespace engine::testing

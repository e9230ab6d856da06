// Routines: their waits, nesting, stopping, and what ends them.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Starts routines on an otherwise empty component and follows them frame by frame. StartCoroutine
// runs a routine up to its first wait and gives back a handle; from then on RunFrames resumes it
// whenever its wait is over. The routines report through the journal, a counter or a flag, and a
// guard object inside their frame shows when that frame is freed. The counters and flags are
// mostly locals of a test, so no routine may be resumed once they are gone. The parameterized
// suites vary the time scale, the fate of the host, and how an earlier routine ended.
class Host : public MonoBehaviour {};

// Counts live routine frames, so a test can see that a stopped routine's frame was freed.
struct FrameGuard {
    // The member refers to the caller's counter, so the destructor changes the same integer, which
    // must outlive the guard.
    explicit FrameGuard(int& live) : live(live) { ++live; }
    ~FrameGuard() { --live; }
    int& live;
};

// Never ends by itself. It counts only after being resumed, so the counter stays at 0 during the
// start and then equals the number of frames the routine has lived through.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame{};
        ++*frames;
    }
}

// The guard sits in the outer frame while the waiting happens in the nested routine, so the live
// count falls only if stopping frees the outer frame as well as reaching the inner one.
Routine Guarded(int* live, int* frames) {
    FrameGuard guard(*live);
    co_await CountFrames(frames);
}

class RoutineTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }

    // Frames run until the flag is set, at most limit of them; the number run, or -1.
    static int FramesUntil(const bool& flag, int limit = 30) {
        // The flag is a reference and is looked at after each frame, so it shows what a routine
        // did in that frame. A flag that is already set still costs one frame and gives 1.
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1);
            if (flag) return frames;
        }
        return -1;
    }

    Host* host = nullptr;
};

Routine NoteSteps() {
    Journal::Add("step 1");
    co_await NextFrame{};
    Journal::Add("step 2");
    co_await NextFrame{};
    Journal::Add("step 3");
}

TEST_F(RoutineTest, RunsUpToItsFirstWaitInsideStartThenOneStepPerFrame) {
    const RoutineHandle handle = host->StartCoroutine(NoteSteps());
    EXPECT_EQ(Journal::Take(), Entries{"step 1"});
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), Entries{"step 2"});
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), Entries{"step 3"});
    // There is no wait after the last step, so the routine ends in the same frame that noted it.
    EXPECT_FALSE(handle.IsRunning());
}

// The wait is taken by value and so lives in the routine's own frame, past the end of this call.
// The flag is only pointed to and must outlive the routine.
Routine SetAfter(WaitForSeconds wait, bool* done) {
    co_await wait;
    *done = true;
}

Routine SetAfterRealtime(WaitForSecondsRealtime wait, bool* done) {
    co_await wait;
    *done = true;
}

struct SecondsCase {
    float timeScale;
    bool realtime;
    int frames;  // frames of 1/60 s until a 0.09 s wait is over; -1: not within 30 frames
};

class SecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    const SecondsCase& row = GetParam();
    Time::SetTimeScale(row.timeScale);
    bool done = false;
    host->StartCoroutine(row.realtime ? SetAfterRealtime({0.09f}, &done) : SetAfter({0.09f}, &done));
    EXPECT_EQ(FramesUntil(done), row.frames);
}

// A wait of 0.09 s is 5.4 frames of 1/60 s, so it is over in the sixth. At scale 2 a frame counts
// 1/30 s, which makes 2.7 frames and ends in the third. At scale 0 the scaled wait never ends,
// while the realtime one still takes six.
INSTANTIATE_TEST_SUITE_P(Scales, SecondsTest,
                         ::testing::Values(SecondsCase{1, false, 6}, SecondsCase{2, false, 3},
                                           SecondsCase{0, false, -1}, SecondsCase{1, true, 6},
                                           SecondsCase{2, true, 6}, SecondsCase{0, true, 6}));

Routine SetWhen(WaitUntil wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

Routine SetWhenNot(WaitWhile wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

class Switcher : public MonoBehaviour {
public:
    int switchAtFrame = 0;
    int frames = 0;
    bool on = false;

protected:
    // Turns on during the Update of the chosen frame and stays on afterwards.
    void Update() override { on = ++frames >= switchAtFrame; }
};

TEST_F(RoutineTest, ConditionsAreCheckedAfterUpdateInTheSameFrame) {
    auto* switcher = host->gameObject()->AddComponent<Switcher>();
    switcher->switchAtFrame = 4;
    bool until = false;
    bool whileNot = false;
    host->StartCoroutine(SetWhen({[switcher] { return switcher->on; }}, &until));
    host->StartCoroutine(SetWhenNot({[switcher] { return !switcher->on; }}, &whileNot));
    // The switch turns on inside the fourth Update. Had the conditions been checked before Update,
    // the answer would be 5.
    EXPECT_EQ(FramesUntil(until), 4);
    // No further frame is run before this check, so the opposite condition ended its wait no later
    // than the other.
    EXPECT_TRUE(whileNot);
}

TEST_F(RoutineTest, AConditionThatThrowsEndsTheRoutineAndIsLogged) {
    LogRecorder logs;
    bool done = false;
    const RoutineHandle handle =
        host->StartCoroutine(SetWhen({[]() -> bool { throw std::runtime_error("bad condition"); }}, &done));
    // Two frames but one log entry: a routine that survived the throw would have its condition
    // asked again and would log a second time.
    RunFrames(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(logs.Texts(LogType::Exception), Entries{"bad condition"});
}

class ManualOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    bool done = false;
};

// Holding the shared pointer by value keeps the operation alive for as long as the routine waits
// on it.
Routine AwaitOperation(std::shared_ptr<ManualOperation> operation, bool* done) {
    co_await operation;
    *done = true;
}

TEST_F(RoutineTest, WaitsForAnAsynchronousOperation) {
    auto operation = std::make_shared<ManualOperation>();
    bool done = false;
    host->StartCoroutine(AwaitOperation(operation, &done));
    RunFrames(3);
    EXPECT_FALSE(done);
    operation->done = true;
    EXPECT_EQ(FramesUntil(done), 1);
}

// With 0 frames there is no wait at all, so the routine runs through to its end without
// suspending. With fail set, it throws only after its last wait.
Routine Inner(int frames, bool fail) {
    Journal::Add("inner begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    if (fail) throw std::runtime_error("inner failed");
    Journal::Add("inner ends");
}

// The first nested routine waits two frames, so its exception is thrown while frames are running,
// long after the start has returned, and comes out of the co_await inside the try block. Without
// catchIt it is thrown on and leaves this routine too.
Routine Outer(bool fail, bool catchIt) {
    Journal::Add("outer begins");
    try {
        co_await Inner(2, fail);
    } catch (const std::runtime_error& error) {
        if (!catchIt) throw;
        Journal::Add(std::string("outer caught ") + error.what());
    }
    // This nested routine never suspends, so the outer one reaches its end in the same frame.
    co_await Inner(0, false);
    Journal::Add("outer ends");
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    const RoutineHandle handle = host->StartCoroutine(Outer(false, false));
    EXPECT_EQ(Journal::Take(), (Entries{"outer begins", "inner begins"}));
    RunFrames(1);
    // This frame ended the first of the inner routine's two waits, which notes nothing.
    EXPECT_EQ(Journal::Take(), Entries{});
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"inner ends", "inner begins", "inner ends", "outer ends"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheOuterRoutine) {
    LogRecorder logs;
    host->StartCoroutine(Outer(true, true));
    RunFrames(2);
    EXPECT_EQ(Journal::Take(), (Entries{"outer begins", "inner begins", "outer caught inner failed", "inner begins",
                                        "inner ends", "outer ends"}));
    EXPECT_EQ(logs.Count(LogType::Exception), 0u);
}

TEST_F(RoutineTest, AnUncaughtExceptionEndsTheRoutineAndIsLogged) {
    LogRecorder logs;
    const RoutineHandle handle = host->StartCoroutine(Outer(true, false));
    RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    // The exception passes through two routines, yet it is logged once, where it leaves the
    // outermost.
    EXPECT_EQ(logs.Texts(LogType::Exception), Entries{"inner failed"});
    const Entries journal = Journal::Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "outer ends"), 0);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
    int stopped = 0;
    int kept = 0;
    const RoutineHandle first = host->StartCoroutine(CountFrames(&stopped));
    host->StartCoroutine(CountFrames(&kept));
    RunFrames(2);
    // A copied handle stands for the same routine: stopping through the copy shows in the
    // original.
    const RoutineHandle copy = first;
    host->StopCoroutine(copy);
    EXPECT_FALSE(first.IsRunning());
    RunFrames(2);
    // Both counted the first two frames; only the kept routine counted the two after the stop.
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(kept, 4);
}

TEST_F(RoutineTest, StoppingWhatIsNotRunningHereDoesNothing) {
    int frames = 0;
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    const RoutineHandle theirs = other->StartCoroutine(CountFrames(&frames));
    // The handle is valid, but its routine belongs to another host. The count of 1 below shows
    // that it went on running.
    host->StopCoroutine(theirs);
    host->StopCoroutine(RoutineHandle());
    // Already over when the start returns, so the handle names a routine that has ended.
    const RoutineHandle finished = host->StartCoroutine(Inner(0, false));
    host->StopCoroutine(finished);
    RunFrames(1);
    EXPECT_EQ(frames, 1);
}

TEST_F(RoutineTest, StopAllCoroutinesFreesEverySuspendedFrame) {
    int live = 0;
    int frames = 0;
    host->StartCoroutine(Guarded(&live, &frames));
    host->StartCoroutine(Guarded(&live, &frames));
    RunFrames(1);
    EXPECT_EQ(live, 2);
    host->StopAllCoroutines();
    // Checked before another frame runs: the frames are freed by the stop call itself, not at the
    // next resume.
    EXPECT_EQ(live, 0);
    RunFrames(1);
    // One count from each of the two routines in the first frame, and none after the stop.
    EXPECT_EQ(frames, 2);
}

// A routine that stops its host's routines is itself running at that moment, so its frame cannot
// be freed under it. It carries on to its next wait and is freed there, which brings the live
// count back to 0.
Routine StopsItself(Host* self, int* live) {
    FrameGuard guard(*live);
    co_await NextFrame{};
    self->StopAllCoroutines();
    Journal::Add("goes on to its next wait");
    co_await NextFrame{};
    Journal::Add("never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    int live = 0;
    host->StartCoroutine(StopsItself(host, &live));
    // One frame is enough to reach the second wait; the others would let the last entry appear if
    // the routine were still resumed.
    RunFrames(3);
    EXPECT_EQ(Journal::Take(), Entries{"goes on to its next wait"});
    EXPECT_EQ(live, 0);
}

// What happens to a host's routines when the host changes.
struct EndCase {
    const char* what;
    void (*act)(Host&);
    bool keepsRunning;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, RoutinesStopWithTheirComponent) {
    int live = 0;
    int frames = 0;
    const RoutineHandle handle = host->StartCoroutine(Guarded(&live, &frames));
    RunFrames(1);
    GetParam().act(*host);
    RunFrames(2);
    EXPECT_EQ(handle.IsRunning(), GetParam().keepsRunning);
    EXPECT_EQ(live, GetParam().keepsRunning ? 1 : 0);
    // One frame was counted before the change. A surviving routine adds two more, while a stopped
    // one adds none, even when Object::Destroy is what ended it.
    EXPECT_EQ(frames, GetParam().keepsRunning ? 3 : 1);
    Scene::DestroyAll();  // a routine still running holds the counters of this test
}

// Disabling the component is the one change that lets its routines go on. Deactivating its object,
// or a parent of it, stops them just as destroying does.
INSTANTIATE_TEST_SUITE_P(
    Changes, RoutineEndTest,
    ::testing::Values(EndCase{"Destroy", [](Host& h) { Object::Destroy(&h); }, false},
                      EndCase{"DestroyImmediate", [](Host& h) { Object::DestroyImmediate(&h); }, false},
                      EndCase{"DestroyObject", [](Host& h) { Object::Destroy(h.gameObject()); }, false},
                      EndCase{"Deactivate", [](Host& h) { h.gameObject()->SetActive(false); }, false},
                      EndCase{"DeactivateParent",
                              [](Host& h) {
                                  // Only the parent is switched off; the host's own object is
                                  // never deactivated directly, so the stop has to come down
                                  // through the hierarchy.
                                  GameObject* parent = GameObject::Create("parent");
                                  h.transform().SetParent(&parent->transform());
                                  parent->SetActive(false);
                              },
                              false},
                      EndCase{"Disable", [](Host& h) { h.SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.what); });

// How a host's first routine ends before the host goes; its second must still stop with it.
struct EarlierEndCase {
    const char* what;
    void (*startAndEnd)(Host&);
};

class RoutineEarlierEndTest : public RoutineTest, public ::testing::WithParamInterface<EarlierEndCase> {};

// If the end of the first routine made the host lose track of the others, destroying it would
// leave the guarded one alive and counting.
TEST_P(RoutineEarlierEndTest, TheRoutinesLeftStopWithTheirHost) {
    LogRecorder logs;
    GetParam().startAndEnd(*host);
    int live = 0;
    int frames = 0;
    host->StartCoroutine(Guarded(&live, &frames));
    RunFrames(3);
    // Three frames are enough for each kind of first routine to end, and the end of one must not
    // take the second with it.
    ASSERT_EQ(live, 1);
    Object::DestroyImmediate(host);
    EXPECT_EQ(live, 0);
    RunFrames(1);
    EXPECT_EQ(frames, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineEarlierEndTest,
    ::testing::Values(EarlierEndCase{"FinishedInsideStart", [](Host& h) { h.StartCoroutine(Inner(0, false)); }},
                      EarlierEndCase{"FinishedLater", [](Host& h) { h.StartCoroutine(Inner(1, false)); }},
                      EarlierEndCase{"Threw", [](Host& h) { h.StartCoroutine(Inner(1, true)); }},
                      EarlierEndCase{"ConditionThrew",
                                     [](Host& h) {
                                         // Static because the routine keeps the pointer after this
                                         // function has returned, and because a lambda that
                                         // captures nothing is needed to convert to the plain
                                         // function pointer.
                                         static bool done = false;
                                         h.StartCoroutine(SetWhen(
                                             {[]() -> bool { throw std::runtime_error("bad condition"); }}, &done));
                                     }},
                      EarlierEndCase{"Stopped",
                                     [](Host& h) {
                                         static int frames = 0;
                                         h.StopCoroutine(h.StartCoroutine(CountFrames(&frames)));
                                     }},
                      EarlierEndCase{"StoppedTwice",
                                     [](Host& h) {
                                         static int frames = 0;
                                         const RoutineHandle handle = h.StartCoroutine(CountFrames(&frames));
                                         h.StopCoroutine(handle);
                                         // The handle now names a routine that has already gone,
                                         // so this call must leave the host's list as it is.
                                         h.StopCoroutine(handle);
                                     }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
    LogRecorder logs;
    host->gameObject()->SetActive(false);
    // The routine notes its first step inside the start, so an empty journal shows that its body
    // never began.
    const RoutineHandle handle = host->StartCoroutine(NoteSteps());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Journal::Take(), Entries{});
    EXPECT_EQ(logs.Count(LogType::Warning), 1u);
}

TEST_F(RoutineTest, DestroyingTheSceneFreesRoutineFrames) {
    int live = 0;
    int frames = 0;
    host->StartCoroutine(Guarded(&live, &frames));
    Scene::DestroyAll();
    // No frame is run after the scene is destroyed, so the routine's frame must be freed by that
    // call.
    EXPECT_EQ(live, 0);
}

// The second wait begins while the first end of frame is still being handled, which is the moment
// the test is about.
Routine NoteEndOfFrames() {
    for (int i = 0; i < 2; ++i) {
        co_await WaitForEndOfFrame{};
        Journal::Add("end of frame " + std::to_string(Time::frameCount()));
    }
}

TEST_F(RoutineTest, AnEndOfFrameWaitBegunAtTheEndOfAFrameEndsAtTheNextOne) {
    const long frame = Time::frameCount();
    host->StartCoroutine(NoteEndOfFrames());
    // Three frames run, but the routine has only two waits. Started after frame 10, it would note
    // 11 and 12; had the second wait ended within the same end of frame, it would note 11 twice.
    RunFrames(3);
    EXPECT_EQ(Journal::Take(), (Entries{"end of frame " + std::to_string(frame + 1),
                                        "end of frame " + std::to_string(frame + 2)}));
}

}  // namespace
}  // namespace engine::testing

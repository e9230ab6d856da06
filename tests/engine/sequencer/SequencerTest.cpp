// The cutscene sequencer stand-in: when events initialise, fire and update as the position moves,
// tween values along a span, and what a skip fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/sequencer/Sequencer.h"
#include "engine/sequencer/SequencerTweenEvent.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Writes each call into a shared journal as "name:init", "name:fire", "name:update 1.5".
class Recording : public SequencerTweenEvent {
public:
    // The journal is kept by reference, so it must outlive the event; sharing one vector is what
    // lets a test see the order of calls across several events. The tween runs from 0 to 1 unless
    // a test changes its ends.
    Recording(std::vector<std::string>& journal, std::string name, float start, float length, bool onSkip = false)
        : SequencerTweenEvent(0, 1), mJournal(journal), mName(std::move(name)), mOnSkip(onSkip) {
        this->start = start;
        this->length = length;
    }
    std::string FullTypeName() const override { return "Test.Recording"; }
    bool FireOnSkip() const override { return mOnSkip; }
    std::vector<float> values;

protected:
    void OnInit() override { mJournal.push_back(mName + ":init"); }
    void OnTrigger() override { mJournal.push_back(mName + ":fire"); }
    void OnUpdate(float timeIntoEvent) override {
        mJournal.push_back(mName + ":update " + Number(timeIntoEvent));
        // The base works out the value for this time and passes it to ApplyValue; without this
        // call nothing would reach values.
        SequencerTweenEvent::OnUpdate(timeIntoEvent);
    }
    void ApplyValue(float value) override { values.push_back(value); }

private:
    // std::to_string gives six decimals: 0.5 becomes "0.500000" and is cut to "0.5", while 2
    // becomes "2.000000", then "2.", then "2". The point stops the trimming, so 10 keeps its zero.
    static std::string Number(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    std::vector<std::string>& mJournal;
    std::string mName;
    bool mOnSkip;
};

class SequencerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        owner = GameObject::Create("Cutscene");
    }
    GameObject* owner = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SequencerTest, EventsInitialiseOnceFireAtTheirStartAndUpdateWithinTheirSpan) {
    Sequencer sequencer(owner);
    // Added first although it starts later: the first advance initialises events in the order they
    // were added. The length is the latest end, 0.5 + 2 = 2.5, not the last start.
    sequencer.Add<Recording>(journal, "cue", 1.0f, 0.0f);
    sequencer.Add<Recording>(journal, "fade", 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(sequencer.length(), 2.5f);
    std::vector<std::string> fired;
    sequencer.SetTriggerListener([&fired](const SequencerEvent& event) { fired.push_back(event.FullTypeName()); });

    // The steps share one sequencer, so their order matters. An update gets the time since the
    // event's start, held to its length: at 3.0 that is 2.5, cut to 2. Repeating 1.0 updates the
    // fade again but does not fire the cue again, and the cue, having no length, gets no update.
    struct Step {
        float position;
        std::vector<std::string> calls;
    } steps[] = {
        {0.0f, {"cue:init", "fade:init"}},
        {0.5f, {"fade:fire", "fade:update 0"}},
        {1.0f, {"cue:fire", "fade:update 0.5"}},
        {1.0f, {"fade:update 0.5"}},
        {3.0f, {"fade:update 2"}},  // the span's end, once
        {4.0f, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        journal.clear();
        sequencer.AdvanceTo(step.position);
        EXPECT_EQ(journal, step.calls);
        EXPECT_FLOAT_EQ(sequencer.position(), step.position);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"Test.Recording", "Test.Recording"}));
    for (const auto& event : sequencer.events()) EXPECT_EQ(event->owner(), owner);
}

TEST_F(SequencerTest, ATweenRunsFromItsStartValueToItsEndValueAndHoldsIt) {
    // Times outside the span are held to its ends: 5 gives 4 and -1 gives 2. A falling tween gives
    // 1 + (0 - 1) * 1/4 = 0.75, and one of zero length is at its end value straight away.
    struct Case {
        float length, from, to, timeIntoEvent, value;
    } cases[] = {{2, 2, 4, 0, 2},    {2, 2, 4, 1, 3},  {2, 2, 4, 2, 4},   {2, 2, 4, 5, 4},
                 {2, 2, 4, -1, 2},   {4, 1, 0, 1, 0.75f}, {0, 2, 4, 0, 4}};
    for (const Case& c : cases) {
        Recording tween(journal, "t", 0, c.length);
        tween.from = c.from;
        tween.to = c.to;
        EXPECT_FLOAT_EQ(tween.ValueAt(c.timeIntoEvent), c.value) << c.length << " " << c.from << " " << c.to << " at " << c.timeIntoEvent;
    }

    Sequencer sequencer(owner);
    auto& fade = sequencer.Add<Recording>(journal, "fade", 1.0f, 2.0f);
    // Positions 0 and 9 add no value: one lies before the start, the other comes after the end
    // value was applied. At 1.5 the value is 0.5 / 2 = 0.25.
    for (float position : {0.0f, 1.0f, 1.5f, 2.0f, 3.0f, 9.0f}) sequencer.AdvanceTo(position);
    EXPECT_EQ(fade.values, (std::vector<float>{0, 0.25f, 0.5f, 1}));
}

TEST_F(SequencerTest, ASkipFiresOnlyTheMarkedEventsNotYetFiredAndEndsTheSequence) {
    Sequencer sequencer(owner);
    sequencer.Add<Recording>(journal, "early", 0.0f, 0.0f, true);
    sequencer.Add<Recording>(journal, "marked", 2.0f, 1.0f, true);
    sequencer.Add<Recording>(journal, "plain", 2.0f, 0.0f);
    sequencer.Add<Recording>(journal, "last", 5.0f, 0.0f, true);
    // Initialises all four events and fires "early", so the skip below must leave it out despite
    // its mark.
    sequencer.AdvanceTo(0.5f);
    journal.clear();
    sequencer.Skip();
    // A skipped event fires without an update, even "marked", which has a length.
    EXPECT_EQ(journal, (std::vector<std::string>{"marked:fire", "last:fire"}));
    EXPECT_TRUE(sequencer.skipped());
    EXPECT_FLOAT_EQ(sequencer.position(), 5.0f);

    journal.clear();
    // Counts from here on: the two calls below log one error between them and reach no event.
    LogRecorder log;
    sequencer.AdvanceTo(6.0f);
    sequencer.Skip();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    // A skip before any advance must still initialise an event before firing it.
    Sequencer unplayed(owner);
    unplayed.Add<Recording>(journal, "only", 1.0f, 0.0f, true);
    journal.clear();
    unplayed.Skip();
    EXPECT_EQ(journal, (std::vector<std::string>{"only:init", "only:fire"}));
}

TEST_F(SequencerTest, APositionBehindTheCurrentOneIsRefusedAndAGoneOwnerReadsAsNone) {
    Sequencer sequencer(owner);
    auto& cue = sequencer.Add<Recording>(journal, "cue", 1.0f, 0.0f);
    sequencer.AdvanceTo(2.0f);
    journal.clear();
    LogRecorder log;
    // Goes back exactly to the cue's start, where a second firing would show in the journal.
    sequencer.AdvanceTo(1.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(sequencer.position(), 2.0f);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    // The sequencer and its event outlive the owner here, so the event must notice that the object
    // is gone.
    Object::DestroyImmediate(owner);
    EXPECT_EQ(cue.owner(), nullptr);
}

}  // namespace
}  // namespace engine::testing

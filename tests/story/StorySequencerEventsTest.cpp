// The story's events on the cutscene sequencer: the table of event type names and story kinds,
// the volume fades, and the payload events a skipped cutscene still delivers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/sequencer/Sequencer.h"
#include "engine/support/SceneFixture.h"
#include "story/sequencer/EStoryGlobal.h"
#include "story/sequencer/StorySequencerEvents.h"
#include "story/sequencer/VolumeAudioEvents.h"

namespace EStory {
namespace {

// Gives each test a fresh GameObject to own its sequencer and puts the global listener volume at 1
// before and after, since some tests change it. The base fixture's SetUp runs first and its
// TearDown last, so the object is created and the volume restored while the base setup is in
// force.
class StorySequencerEventsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::AudioListener::SetVolume(1);
        owner = engine::GameObject::Create("Cutscene");
    }
    void TearDown() override {
        engine::AudioListener::SetVolume(1);
        SceneFixture::TearDown();
    }
    // Adds an event of type T and sets its time range, leaving from and to at the event's own
    // defaults unless the caller changes them. The event stays with the sequencer and the
    // reference is only for further setup.
    template <class T>
    T& Fade(engine::Sequencer& sequencer, float start, float length) {
        auto& event = sequencer.Add<T>();
        event.start = start;
        event.length = length;
        return event;
    }
    engine::GameObject* owner = nullptr;
};

// Checks the lookup in both directions and then against the names that real event objects report,
// so a renamed class or a changed table entry shows up here.
TEST_F(StorySequencerEventsTest, EventTypeNamesMapToStoryKindsAndBack) {
    // The key is the full name with its namespace: without "EStory." the audio event is not found.
    // A volume event has no story kind, so it answers none, as does an empty name.
    const std::pair<const char*, PlotEventType> byName[] = {
        {"EStory.FCusDialogEvent", PlotEventType::dialog},
        {"EStory.FCusAnimationEvent", PlotEventType::animation},
        {"EStory.FCusAnimationTexture2DEvent", PlotEventType::animationTexture2D},
        {"EStory.FCusAnimation2DEvent", PlotEventType::animationModel2D},
        {"EStory.FCusAudioEvent", PlotEventType::audio},
        {"EStory.FCusCustomEvent", PlotEventType::customEvent},
        {"FCusAudioEvent", PlotEventType::none},
        {"EStory.FVolumeAudioEvent", PlotEventType::none},
        {"", PlotEventType::none},
    };
    for (const auto& [name, kind] : byName) EXPECT_EQ(EStoryGlobal::GetEventTypeForEventName(name), kind) << name;

    // A kind without a name answers an empty string. That holds for none and also for 9, a number
    // cast into the enumeration, so the lookup must not index a table blindly.
    const std::pair<PlotEventType, const char*> byKind[] = {
        {PlotEventType::audio, "EStory.FCusAudioEvent"},
        {PlotEventType::dialog, "EStory.FCusDialogEvent"},
        {PlotEventType::animationModel2D, "EStory.FCusAnimation2DEvent"},
        {PlotEventType::none, ""},
        {static_cast<PlotEventType>(9), ""},
    };
    for (const auto& [kind, name] : byKind) {
        EXPECT_EQ(EStoryGlobal::GetEventNameForEventType(kind), name) << static_cast<int>(kind);
    }

    // Each payload event's own type name is the table's key of its kind.
    const std::pair<std::shared_ptr<engine::SequencerEvent>, PlotEventType> events[] = {
        {std::make_shared<FCusDialogEvent>(), PlotEventType::dialog},
        {std::make_shared<FCusAnimationEvent>(), PlotEventType::animation},
        {std::make_shared<FCusAnimationTexture2DEvent>(), PlotEventType::animationTexture2D},
        {std::make_shared<FCusAnimation2DEvent>(), PlotEventType::animationModel2D},
        {std::make_shared<FCusAudioEvent>(), PlotEventType::audio},
        {std::make_shared<FCusCustomEvent>(), PlotEventType::customEvent},
    };
    for (const auto& [event, kind] : events) {
        // The call goes through a base class pointer, so FullTypeName has to answer for the
        // object's real type.
        EXPECT_EQ(EStoryGlobal::GetEventTypeForEventName(event->FullTypeName()), kind) << event->FullTypeName();
    }
}

// The fade must reach the AudioSource on the sequencer's owner and nothing else, which is why a
// second source and the listener are checked at the end.
TEST_F(StorySequencerEventsTest, AVolumeEventFadesItsOwnersSourceAlongTheTween) {
    auto* source = owner->AddComponent<engine::AudioSource>();
    auto* other = engine::GameObject::Create("Elsewhere")->AddComponent<engine::AudioSource>();
    other->SetVolume(0.7f);
    engine::Sequencer sequencer(owner);
    auto& fade = Fade<FVolumeAudioEvent>(sequencer, 1, 2);
    fade.from = 1;
    fade.to = 0.2f;
    // The fade runs from 1 to 3. At 2 it is halfway, so the volume is 1 + (0.2 - 1) * 0.5 = 0.6.
    // At 3 it reaches 0.2, and at 4, past the end, it stays there.
    const std::pair<float, float> steps[] = {{0, 1}, {1, 1}, {2, 0.6f}, {3, 0.2f}, {4, 0.2f}};
    for (const auto& [position, volume] : steps) {
        sequencer.AdvanceTo(position);
        EXPECT_FLOAT_EQ(source->volume(), volume) << "at " << position;
    }
    EXPECT_EQ(fade.source(), source);
    EXPECT_FLOAT_EQ(other->volume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// With no AudioSource on the owner the event must do nothing: it may neither pick another object's
// source nor fall back to the listener, so both hold values that a stray write would change.
TEST_F(StorySequencerEventsTest, AVolumeEventWithoutASourceChangesNoVolume) {
    auto* other = engine::GameObject::Create("Elsewhere")->AddComponent<engine::AudioSource>();
    other->SetVolume(0.7f);
    engine::AudioListener::SetVolume(0.4f);
    engine::Sequencer sequencer(owner);
    auto& fade = Fade<FVolumeAudioEvent>(sequencer, 0, 1);
    // The three positions are the start, the middle and the end of the fade, so each stage runs
    // without a source.
    for (float position : {0.0f, 0.5f, 1.0f}) sequencer.AdvanceTo(position);
    EXPECT_EQ(fade.source(), nullptr);
    EXPECT_FLOAT_EQ(other->volume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);

    // A source that went away after the start is not touched either.
    auto* source = owner->AddComponent<engine::AudioSource>();
    // A second sequencer is used so that its event starts with the source already on the owner.
    // Advancing to 0 starts it, and the source is destroyed before the next step.
    engine::Sequencer later(owner);
    Fade<FVolumeAudioEvent>(later, 0, 1);
    later.AdvanceTo(0);
    engine::Object::DestroyImmediate(source);
    later.AdvanceTo(0.5f);
    EXPECT_FLOAT_EQ(other->volume(), 0.7f);
}

TEST_F(StorySequencerEventsTest, AGlobalVolumeEventFadesTheListenerFromZeroToOne) {
    engine::Sequencer sequencer(owner);
    auto& fade = Fade<FGlobalVolumeAudioEvent>(sequencer, 2, 4);
    EXPECT_FLOAT_EQ(fade.from, 0);
    EXPECT_FLOAT_EQ(fade.to, 1);
    engine::AudioListener::SetVolume(0.9f);
    // The fade runs from 2 to 6. Before it the listener keeps 0.9; at 2 it drops to 0; at 3 a
    // quarter has passed, giving 0.25, and at 5 three quarters, giving 0.75. At 8 it rests at 1.
    const std::pair<float, float> steps[] = {{1, 0.9f}, {2, 0}, {3, 0.25f}, {5, 0.75f}, {8, 1}};
    for (const auto& [position, volume] : steps) {
        sequencer.AdvanceTo(position);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), volume) << "at " << position;
    }
}

// Skips a sequencer that has not been advanced at all, so none of the events has had its turn
// before the skip.
TEST_F(StorySequencerEventsTest, PayloadEventsFireOnSkipWithTheirPayloadAndIdMinusOne) {
    engine::Sequencer sequencer(owner);
    // Added first although it starts at 4, later than the dialog event at 1. The expected list
    // puts it first as well, so a skip delivers events in the order they were added, not by start
    // time.
    auto& voice = sequencer.Add<FCusAudioEvent>();
    voice.start = 4;
    voice.audioFileID = "arts/audio/cv/vo_1101_001.prefab";
    voice.Cycle = 2;
    sequencer.Add<FCusDialogEvent>().start = 1;
    sequencer.Add<FCusAnimationEvent>().start = 2;
    sequencer.Add<FCusAnimationTexture2DEvent>().start = 3;
    sequencer.Add<FCusAnimation2DEvent>().start = 5;
    sequencer.Add<FCusCustomEvent>().start = 6;
    Fade<FGlobalVolumeAudioEvent>(sequencer, 1, 5);
    EXPECT_EQ(voice.audioTarget, std::string());

    // Lies between the fade's ends 0 and 1, so a fade applied by the skip at either end would be
    // noticed.
    engine::AudioListener::SetVolume(0.5f);
    std::vector<std::pair<std::string, int>> fired;
    sequencer.SetTriggerListener([&fired](const engine::SequencerEvent& event) {
        fired.emplace_back(event.FullTypeName(), event.sequencerId);
        // The cast gives null for the other five kinds, so the payload is checked for the audio
        // event alone. Should that event not fire, these lines would not run, but the comparison
        // of the whole list would fail.
        if (const auto* audio = dynamic_cast<const FCusAudioEvent*>(&event)) {
            EXPECT_EQ(audio->audioFileID, "arts/audio/cv/vo_1101_001.prefab");
            EXPECT_EQ(audio->Cycle, 2);
        }
    });
    sequencer.Skip();
    const std::vector<std::pair<std::string, int>> expected = {
        {"EStory.FCusAudioEvent", -1},          {"EStory.FCusDialogEvent", -1},
        {"EStory.FCusAnimationEvent", -1},      {"EStory.FCusAnimationTexture2DEvent", -1},
        {"EStory.FCusAnimation2DEvent", -1},    {"EStory.FCusCustomEvent", -1},
    };
    EXPECT_EQ(fired, expected);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);  // the fade is not marked to fire on skip
}

}  // namespace
}  // namespace EStory

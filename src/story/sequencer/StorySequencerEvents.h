#pragma once
// The story's payload events on the cutscene sequencer: each carries the payload of one story
// event kind, fires when the sequence is skipped (so a skipped cutscene still delivers its story
// content) and starts with sequencer id -1. They act on nothing themselves: whoever plays the
// sequence reads their payloads when they fire. Plain data on the sequencer's main thread.
#include <cstdint>
#include <string>

#include "engine/sequencer/SequencerEvent.h"
#include "story/data/PlotPayloads.h"

namespace EStory {

class FCusStoryEvent : public engine::SequencerEvent {
public:
    FCusStoryEvent() : SequencerEvent(-1) {}
    bool FireOnSkip() const override { return true; }
};

class FCusAnimationEvent : public FCusStoryEvent {
public:
    AnimationModel3DEvent AnimationData;
    std::string FullTypeName() const override { return "EStory.FCusAnimationEvent"; }
};

class FCusAnimationTexture2DEvent : public FCusStoryEvent {
public:
    AnimationModel3DEvent AnimationData;
    std::string FullTypeName() const override { return "EStory.FCusAnimationTexture2DEvent"; }
};

class FCusAnimation2DEvent : public FCusStoryEvent {
public:
    AnimationModel3DEvent AnimationData;
    std::string FullTypeName() const override { return "EStory.FCusAnimation2DEvent"; }
};

class FCusAudioEvent : public FCusStoryEvent {
public:
    Text audioFileID;
    Text audioTarget = std::string();
    std::int32_t Cycle = 0;
    std::string FullTypeName() const override { return "EStory.FCusAudioEvent"; }
};

class FCusCustomEvent : public FCusStoryEvent {
public:
    Text EventType;
    List<ParameterGroup> Parameters;
    std::string FullTypeName() const override { return "EStory.FCusCustomEvent"; }
};

class FCusDialogEvent : public FCusStoryEvent {
public:
    std::string FullTypeName() const override { return "EStory.FCusDialogEvent"; }
};

}  // namespace EStory

#pragma once
// Volume fades laid out on the cutscene sequencer: each carries the volume along its span as a
// tween (0 to 1 unless content sets other ends). FVolumeAudioEvent fades the audio source of the
// object the sequence plays on, taken when the sequence initialises it; without a source it
// changes nothing. FGlobalVolumeAudioEvent fades the listener's global volume. Main thread.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Weak.h"
#include "engine/sequencer/SequencerTweenEvent.h"

namespace EStory {

class FVolumeAudioEvent : public engine::SequencerTweenEvent {
public:
    FVolumeAudioEvent() : SequencerTweenEvent(0, 1) {}
    std::string FullTypeName() const override { return "EStory.FVolumeAudioEvent"; }
    engine::AudioSource* source() const { return _source.get(); }

protected:
    void OnInit() override;
    void ApplyValue(float value) override;

private:
    engine::Weak<engine::AudioSource> _source;
};

class FGlobalVolumeAudioEvent : public engine::SequencerTweenEvent {
public:
    FGlobalVolumeAudioEvent() : SequencerTweenEvent(0, 1) {}
    std::string FullTypeName() const override { return "EStory.FGlobalVolumeAudioEvent"; }

protected:
    void ApplyValue(float value) override;
};

}  // namespace EStory

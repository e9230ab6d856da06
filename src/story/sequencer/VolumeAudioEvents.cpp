/*
 * Passes each tween value on as a volume, either to one audio source or to the global listener.
 */
#include "story/sequencer/VolumeAudioEvents.h"

#include "engine/audio/AudioListener.h"

namespace EStory {

void FVolumeAudioEvent::OnInit() {
    engine::GameObject* object = owner();
    _source = object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
}

void FVolumeAudioEvent::ApplyValue(float value) {
    // Looked up for every value, so a source destroyed during the fade is skipped.
    if (engine::AudioSource* audio = _source.get()) audio->SetVolume(value);
}

void FGlobalVolumeAudioEvent::ApplyValue(float value) { engine::AudioListener::SetVolume(value); }

}  // namespace EStory

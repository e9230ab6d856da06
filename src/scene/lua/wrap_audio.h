#pragma once

namespace Qolibs {

// Qolibs.AudioManager with every member, Qolibs.AudioChannel, Qolibs.AudioManager.AudioFinishInfo,
// Qolibs.AudioMixerMono and Engine.AudioSource; the three components by type name too.
void RegisterAudioLua();

}  // namespace Qolibs

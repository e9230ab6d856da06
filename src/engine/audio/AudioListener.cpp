/*
 * Keeps the one listener volume in a function-local static that starts at full, and clamps each
 * new value to 0..1 on the way in.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
float& listenerVolume() {
    static float volume = 1.0f;
    return volume;
}
}  // namespace

float AudioListener::volume() {
    assert(MainThread::IsMainThread());
    return listenerVolume();
}

void AudioListener::SetVolume(float volume) {
    assert(MainThread::IsMainThread());
    listenerVolume() = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine

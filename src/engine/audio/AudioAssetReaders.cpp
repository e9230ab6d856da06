/*
 * Ties the audio and mixer asset kinds to functions that build an asset from a name and the file's
 * bytes, so the generic asset readers can load both.
 */
#include "engine/audio/AudioAssetReaders.h"

#include "engine/assets/AssetReaders.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavClipReader.h"

namespace engine {

void RegisterAudioAssetReaders() {
    AssetReaders::Register(AssetKind::Audio, {"audio clip", [](const std::string& name, std::string bytes) -> AssetPtr {
        return WavClipReader::Read(name, bytes);
    }});
    AssetReaders::Register(AssetKind::Mixer, {"audio mixer", [](const std::string& name, std::string bytes) -> AssetPtr {
        return AudioMixer::FromJson(name, bytes);
    }});
}

}  // namespace engine

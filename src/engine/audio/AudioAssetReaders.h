#pragma once
// The readers of the kinds audio owns: clips (WAV, through WavClipReader) and mixers. Main
// thread, at start-up.
namespace engine {

void RegisterAudioAssetReaders();

}  // namespace engine

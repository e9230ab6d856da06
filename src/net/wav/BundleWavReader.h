#pragma once
// The reader of the bundles' ".wav" assets, which arrive with hot updates from a content server.
// It reads integer PCM of 8, 16, 24 or 32 bits the way the WAV class walks a file: chunk by chunk
// to "fmt " for the channels, rate and depth, and on to "data" (chunks such as "LIST" between are
// skipped, never played). A clip counts frames: a 0.7 s stereo file makes a 0.7 s clip of two
// channels. Nothing the file cannot hold is believed: a chunk or data length past the bytes, no
// channels, or more channels than one frame of the data holds throw before anything is
// allocated, so a clip's samples never outgrow the file. Stateless; any thread.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Qolibs::BundleWavReader {

// The clip of that name; throws std::out_of_range or std::runtime_error (an unsupported depth,
// "<bits> bit depth is not supported.") on bytes it refuses.
std::shared_ptr<engine::AudioClip> Read(const std::string& bytes, const std::string& name);

}  // namespace Qolibs::BundleWavReader

#pragma once
// How a bundle's ".wav" assets become clips. The engine layer carries no WAV decoder of its own:
// the library that reads WAV installs its reader once at start-up, on the main thread, before
// the first bundle asset loads; bundles read through it on the main thread afterwards.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavClipReader {
public:
    // Reads the WAV bytes into a clip of that name; may throw on bytes it cannot read.
    using Reader = std::function<std::shared_ptr<AudioClip>(const std::string& bytes, const std::string& name)>;

    static void Install(Reader reader);
    // The clip; nullptr, with an error logged, when no reader is installed or the bytes do not read.
    static std::shared_ptr<AudioClip> Read(const std::string& name, const std::string& bytes);
};

}  // namespace engine

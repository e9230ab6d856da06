/*
 * Holds one process-wide reader function and wraps each call to it, so that a missing reader or a
 * thrown std::exception ends as a logged error and a null clip instead of reaching the caller.
 */
#include "engine/audio/WavClipReader.h"

#include <exception>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the order of static initialisation across
// files does not matter.
WavClipReader::Reader& Installed() {
    static WavClipReader::Reader reader;
    return reader;
}

}  // namespace

void WavClipReader::Install(Reader reader) { Installed() = std::move(reader); }

std::shared_ptr<AudioClip> WavClipReader::Read(const std::string& name, const std::string& bytes) {
    if (!Installed()) {
        Debug::LogError("audio clip " + name + ": no WAV reader is installed");
        return nullptr;
    }
    try {
        return Installed()(bytes, name);
    } catch (const std::exception& error) {
        Debug::LogError("audio clip " + name + ": unreadable WAV: " + error.what());
        return nullptr;
    }
}

}  // namespace engine

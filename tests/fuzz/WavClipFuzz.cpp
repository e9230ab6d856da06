// Any bytes as a sound from outside, through both readers that take them: the bundles' ".wav"
// reader (as WavUtility installs it) and ByteToAudioClip's libsndfile road. Each gives a clip or
// refuses (no clip with an error logged; an exception); a clip never holds more sample values
// than its bytes carry (the bundle reader: one a byte at most; libsndfile's codecs: eight).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "FuzzScratch.h"
#include "engine/audio/WavClipReader.h"
#include "net/wav/WavUtility.h"

namespace {

using qo_fuzz::Check;

std::size_t Values(const engine::AudioClip& clip) {
    return static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qo_fuzz::Quiet();
    Qolibs::WavUtility::InstallAsClipReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto clip = engine::WavClipReader::Read("fuzz.wav", bytes)) {
        Check(clip->channels() > 0 && clip->samples() > 0 && Values(*clip) <= size);
    }
    try {
        const auto clip = Qolibs::WavUtility::ByteToAudioClip(bytes);
        Check(clip && clip->channels() == 1 && static_cast<std::size_t>(clip->samples()) <= 8 * size);
    } catch (const std::exception&) {
        // Refused: undecodable, or lengths that overrun the bytes.
    }
    return 0;
}

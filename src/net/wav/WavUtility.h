#pragma once
// Conversions between raw PCM (signed 16-bit little-endian samples, channels interleaved, no
// header), WAV byte arrays and audio clips. Stateless apart from WavAudioInit's header, which the
// PCM-to-clip paths write: one caller at a time (the main thread in this system), except
// AudioClipToPcmByte and ToAudioClip, which touch nothing shared. Readers bound every field and
// sample by the bytes present: truncated data throws std::out_of_range.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Qolibs {

class WavUtility {
public:
    static constexpr int BlockSize_16Bit = 2;

    // Each value × 32767, clamped to ±32767, truncated toward zero.
    static std::string AudioClipToPcmByte(const engine::AudioClip& clip);
    // Replaces the file through a temporary file; failures throw std::system_error.
    static void SaveAudioClipToPcmFile(const engine::AudioClip& clip, const std::string& pcmPath);
    // None, with the warning "pcm字节数据为空", when the file gives no bytes.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByPcmFile(const std::string& filePath, int frequency = 8000,
                                                                    int samplebits = 16);
    static std::shared_ptr<engine::AudioClip> PcmBytesToAudioClip(const std::string& bytes, int frequency = 8000,
                                                                  int samplebits = 16);
    // Whole seconds, rounded up; 0 (with the same warning) when the file gives no bytes.
    static int GetPcmLenByPcmFile(const std::string& filePath, int frequency = 8000, int samplebits = 16);
    // Reads 8-, 16-, 24- or 32-bit WAV bytes; another depth throws std::runtime_error
    // "<bits> bit depth is not supported.". offsetSamples is not used.
    static std::shared_ptr<engine::AudioClip> ToAudioClip(const std::string& fileBytes, int offsetSamples = 0,
                                                          const std::string& name = "wav");
    // Any WAV that libsndfile decodes, converted to 16-bit PCM in memory; one channel (the left)
    // is kept. The chunks are walked first, so bytes that are no RIFF/WAVE, or a chunk that
    // overruns them, never reach libsndfile. Those, undecodable bytes, and a header that claims
    // more samples than its bytes can hold throw std::runtime_error.
    static std::shared_ptr<engine::AudioClip> ByteToAudioClip(const std::string& bytes);
    // Makes BundleWavReader the reader of the bundles' ".wav" assets (at start-up, main thread).
    static void InstallAsClipReader();
};

}  // namespace Qolibs

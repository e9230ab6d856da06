#pragma once
// The microphones of a headless player. A device is declared with its rate range and what it
// hears: the mono samples of a WAV file, generated samples, or nothing at all (a device that
// never delivers). A recording's position follows the monotonic clock from its start, at the
// rate asked for, and the clip receives the device's samples up to it whenever the position is
// read; past the end of what the device hears it records silence. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct MicrophoneFeed {
    // The samples the device hears, in order; ignored when it never delivers.
    std::vector<float> samples;
    bool delivers = true;

    // The file's first channel; throws std::runtime_error when it cannot be read as audio.
    static MicrophoneFeed FromWavFile(const std::string& path);
    static MicrophoneFeed Generated(std::vector<float> samples);
    static MicrophoneFeed Stalled();
};

class Microphone {
public:
    // A device added again under its name is replaced (its recording ends).
    static void AddDevice(std::string name, int minFreq, int maxFreq, MicrophoneFeed feed);
    static void ClearDevices();

    static std::vector<std::string> devices();
    // 0, 0 for an unknown device.
    static void GetDeviceCaps(const std::string& deviceName, int& minFreq, int& maxFreq);

    // A new clip of lengthSec seconds at frequency that the device records into. None for an
    // unknown device, a length below 1 second or a frequency not above 0.
    static std::shared_ptr<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    // The sample the recording has reached; 0 when the device does not record. A recording that
    // does not loop ends once its clip is full.
    static int GetPosition(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    static void End(const std::string& deviceName);
};

}  // namespace engine

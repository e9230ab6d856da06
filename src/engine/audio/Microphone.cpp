/*
 * Imitates recording devices: each device has a feed of samples, and a recording copies them into
 * a clip at the pace of the monotonic clock. Nothing runs in the background; GetPosition,
 * IsRecording and End each call Advance, which works out how many samples should have been heard
 * by now and writes the missing ones. A clip's samples are therefore as fresh as the last such
 * call. Devices live in a name-keyed table, with a second list for their order.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include <sndfile.h>

#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

// One running recording. The clip is shared with the caller of Start, who sees samples appear in
// it and keeps it after the recording ends.
struct Recording {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    double startedAt = 0;
    // Counts on past the clip's length when looping; its remainder by that length is the write
    // position.
    long long filled = 0;  // samples of the device already written into the clip
};

struct Device {
    int minFreq = 0;
    int maxFreq = 0;
    MicrophoneFeed feed;
    std::optional<Recording> recording;
};

std::map<std::string, Device>& table() {
    static std::map<std::string, Device> devices;
    return devices;
}
// The map sorts by name, so this list keeps the order in which devices were added. Both must
// change together.
std::vector<std::string>& order() {
    static std::vector<std::string> names;
    return names;
}

Device* Find(const std::string& name) {
    assert(MainThread::IsMainThread());
    const auto found = table().find(name);
    return found == table().end() ? nullptr : &found->second;
}

// Writes what the device heard up to `reached` (samples since the start) into the clip.
void Fill(const Device& device, Recording& recording, long long reached) {
    const AudioClip& clip = *recording.clip;
    // A time that has not moved on, or went back, gives an empty block, and filled stays as it
    // was.
    std::vector<float> heard(static_cast<std::size_t>(std::max(0LL, reached - recording.filled)), 0.0f);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const auto at = static_cast<std::size_t>(recording.filled) + i;
        // Past the end of the feed the block keeps its zeros, so the device goes on recording
        // silence.
        if (at < device.feed.samples.size()) heard[i] = device.feed.samples[at];
    }
    if (heard.empty()) return;
    std::vector<float> frames(heard.size() * static_cast<std::size_t>(clip.channels()));
    // The feed has one channel; each of its samples is repeated for every channel of the clip.
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = heard[i / static_cast<std::size_t>(clip.channels())];
    // A block longer than the rest of the clip wraps inside SetData, so a looping recording
    // overwrites its oldest samples.
    recording.clip->SetData(frames, static_cast<int>(recording.filled % clip.samples()));
    recording.filled = reached;
}

// Advances the recording to now; ends one that filled its clip without looping.
void Advance(Device& device) {
    if (!device.recording) return;
    Recording& recording = *device.recording;
    // A feed that does not deliver leaves the recording open with its position at 0 until it is
    // ended or replaced.
    if (!device.feed.delivers) return;
    const int rate = recording.clip->frequency();
    // The clock reads seconds since some start as a double, so a difference of whole seconds can
    // come out a hair short (2.3 s as 2.2999999999997); a millionth of a sample keeps such a time
    // on its sample instead of the one before.
    constexpr double kReadingSlack = 1e-6;
    // At 16000 Hz, a reading of 2.2999999999997 s gives just under 36800 samples; the slack lifts
    // it over, where floor alone would give 36799.
    auto reached = static_cast<long long>(
        std::floor((MonotonicClock::Now() - recording.startedAt) * rate + kReadingSlack));
    if (!recording.loop) reached = std::min<long long>(reached, recording.clip->samples());
    Fill(device, recording, reached);
    // A full clip ends its recording, after which IsRecording gives false and GetPosition gives 0.
    // The fill comes first, so the last samples are in the clip.
    if (!recording.loop && reached >= recording.clip->samples()) device.recording.reset();
}

}  // namespace

MicrophoneFeed MicrophoneFeed::FromWavFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) throw std::runtime_error("microphone feed '" + path + "': " + sf_strerror(nullptr));
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    MicrophoneFeed feed;
    // Sized by the frames really read, which can be fewer than the header announced.
    feed.samples.resize(static_cast<std::size_t>(read));
    // Keeps the first channel of each frame: in a stereo file, values 0, 2, 4 and so on.
    for (sf_count_t i = 0; i < read; ++i) feed.samples[i] = frames[static_cast<std::size_t>(i * info.channels)];
    return feed;
}

MicrophoneFeed MicrophoneFeed::Generated(std::vector<float> samples) { return {std::move(samples), true}; }
MicrophoneFeed MicrophoneFeed::Stalled() { return {{}, false}; }

void Microphone::AddDevice(std::string name, int minFreq, int maxFreq, MicrophoneFeed feed) {
    assert(MainThread::IsMainThread());
    // A name added again keeps its place in the order, while its entry is replaced and any
    // recording on it is dropped.
    if (!table().contains(name)) order().push_back(name);
    table()[name] = Device{minFreq, maxFreq, std::move(feed), std::nullopt};
}

void Microphone::ClearDevices() {
    assert(MainThread::IsMainThread());
    table().clear();
    order().clear();
}

std::vector<std::string> Microphone::devices() {
    assert(MainThread::IsMainThread());
    return order();
}

void Microphone::GetDeviceCaps(const std::string& deviceName, int& minFreq, int& maxFreq) {
    const Device* device = Find(deviceName);
    minFreq = device != nullptr ? device->minFreq : 0;
    maxFreq = device != nullptr ? device->maxFreq : 0;
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    Device* device = Find(deviceName);
    if (device == nullptr || lengthSec < 1 || frequency <= 0) return nullptr;
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency, false);
    // Replaces a recording still running on the device without bringing it up to date; its clip
    // stays as last filled.
    device->recording = Recording{clip, loop, MonotonicClock::Now(), 0};
    return clip;
}

int Microphone::GetPosition(const std::string& deviceName) {
    Device* device = Find(deviceName);
    if (device == nullptr) return 0;
    Advance(*device);
    if (!device->recording) return 0;
    // With a looping 1 s clip at 16000 Hz, 40000 samples heard give position 8000.
    return static_cast<int>(device->recording->filled % device->recording->clip->samples());
}

bool Microphone::IsRecording(const std::string& deviceName) {
    Device* device = Find(deviceName);
    if (device == nullptr) return false;
    Advance(*device);
    return device->recording.has_value();
}

void Microphone::End(const std::string& deviceName) {
    Device* device = Find(deviceName);
    if (device == nullptr) return;
    // Brings the clip up to this moment before the recording is dropped; otherwise the samples
    // since the last poll would be lost.
    Advance(*device);
    device->recording.reset();
}

}  // namespace engine

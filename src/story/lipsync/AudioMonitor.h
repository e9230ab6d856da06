#pragma once
// Cuts the playback of a voice clip into sound intervals for lip-sync timing. Given a source by
// ExportAudioSpectumInfo, it looks at the source every frame (Update): while the clip plays it
// samples the spectrum of channel 0 and opens an interval on the first frame with a peak above
// 0 Hz, closes it on the first frame without one (dropping intervals of MinEventWidth ticks or
// fewer), and once the clip has ended closes what is open at the clip's length and calls back
// with (1, the record). Times count story ticks of 0.1 s, so boundaries have the resolution of
// one frame, rounded down to ticks. A scene component of the authoring scene; main thread only.
// The callback is the last thing a frame does, so it may destroy the monitor.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "story/lipsync/EAudioDetail.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class AudioMonitor final : public engine::MonoBehaviour {
public:
    using Completed = std::function<void(std::int32_t, std::shared_ptr<EAudioDetail>)>;

    engine::Weak<engine::AudioSource> audioSource;
    // A new interval that begins more than this many ticks after the previous one ended starts at
    // the current tick; otherwise on the tick after the previous one's end.
    std::int32_t MinEventInterval = 0;
    // An interval must last more than this many ticks to stay in the record.
    std::int32_t MinEventWidth = 2;
    Completed m_OnCompAct;
    std::shared_ptr<EAudioDetail> m_currentAudioDetail;
    std::vector<float> spectrum = std::vector<float>(engine::SpectrumAnalyzer::kBins);
    bool m_isPlaying = false;
    bool m_newEvent = false;

    // Cleans, takes the source and the callback, and starts the source playing.
    void ExportAudioSpectumInfo(engine::AudioSource* newAudiosorce, Completed onCompAct);
    // A new spectrum buffer; not playing, no open interval, no record, no source.
    void Clean();

    // The frequency a spectrum bin stands for at the output sample rate, in whole hertz.
    static int FrequencyOfBin(int bin);

    static const engine::FieldTable<AudioMonitor>& Fields();

protected:
    void Update() override;

private:
    // Closes the open interval at `tick`/`position`, or drops it when too short.
    void CloseOpenEvent(int tick, double position);
    void OpenEvent(int tick, double position);
};

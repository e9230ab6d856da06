/*
 * Turns a playing source's spectrum into a record of sound intervals, one frame at a time.
 * ExportAudioSpectumInfo resets the state and starts the source; Update then notices the start,
 * creates the record, and opens or closes intervals as the strongest bin leaves or returns to 0
 * Hz. m_newEvent tells whether an interval is open, and m_isPlaying lets Update tell the first
 * playing frame and the first stopped frame from the others.
 */
#include "story/lipsync/AudioMonitor.h"

#include <span>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Debug.h"
#include "engine/text/NumericFormat.h"

namespace {
// Truncates to whole ticks: 1.29 s gives 12.
int TickOf(double position) { return static_cast<int>(position * 10); }
// Clip lengths, play heads and magnitudes are the engine's floats, written as it writes them.
std::string Single(double value) { return engine::NumericFormat::FormatSingle(static_cast<float>(value), ""); }
}  // namespace

void AudioMonitor::ExportAudioSpectumInfo(engine::AudioSource* newAudiosorce, Completed onCompAct) {
    // Clean comes first because it also drops the source; after the assignments it would undo
    // them.
    Clean();
    audioSource = newAudiosorce;
    m_OnCompAct = std::move(onCompAct);
    if (newAudiosorce != nullptr) newAudiosorce->Play();
}

void AudioMonitor::Clean() {
    // Update views this buffer as a span of fixed extent kBins, so its size must be exactly that.
    spectrum.assign(engine::SpectrumAnalyzer::kBins, 0.0f);
    m_isPlaying = false;
    m_newEvent = false;
    m_currentAudioDetail.reset();
    audioSource = nullptr;
}

int AudioMonitor::FrequencyOfBin(int bin) {
    // Multiplies before dividing, so integer division loses less. Bin 0 gives 0 Hz, which Update
    // reads as no sound.
    return bin * engine::AudioListener::kOutputSampleRate / 2 / engine::SpectrumAnalyzer::kBins;
}

void AudioMonitor::OpenEvent(int tick, double position) {
    auto& detail = *m_currentAudioDetail;
    const bool farFromLast = detail.allAEvents.empty() || tick - detail.LastAEvent().EndTime_Int > MinEventInterval;
    // With MinEventInterval 3 and a previous end at 12, tick 14 is only 2 later and starts at 13,
    // while tick 16 starts at 16. Only the tick is adjusted; StartTime_double keeps the real
    // position.
    const int start = farFromLast ? tick : detail.LastAEvent().EndTime_Int + 1;
    if (farFromLast) engine::Debug::Log("新的音频播放事件开始");
    EAudioEvent& event = detail.MakeNewAEvent();
    event.StartTime_Int = start;
    event.StartTime_double = position;
    m_newEvent = true;
}

void AudioMonitor::CloseOpenEvent(int tick, double position) {
    auto& detail = *m_currentAudioDetail;
    m_newEvent = false;
    EAudioEvent& event = detail.LastAEvent();
    // Start 10 with MinEventWidth 2: closing at 12 drops the interval, closing at 13 keeps it.
    // After a drop the previous closed interval is last again, so the next OpenEvent measures from
    // that one.
    if (tick - event.StartTime_Int > MinEventWidth) {
        event.EndTime_Int = tick;
        event.EndTime_double = position;
        engine::Debug::Log(std::string("当前音频播放事件结束- ").append(std::to_string(tick)));
    } else {
        engine::Debug::Log("时间间隔太小，不被判定为一个事件，删除");
        detail.RemoveALastOne();
    }
}

void AudioMonitor::Update() {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) return;
    const auto& clip = source->clip();
    const double clipLength = engine::IsAlive(clip) ? clip->length() : 0.0;
    const bool playing = source->isPlaying();
    if (!m_isPlaying && playing) {
        engine::Debug::LogError(std::string("音频总时长：").append(Single(clipLength)));
        engine::Debug::LogError("startPlay");
        m_isPlaying = true;
        m_currentAudioDetail = std::make_shared<EAudioDetail>();
        m_currentAudioDetail->ClipLength = clipLength;
    }
    if (m_isPlaying && !playing) {
        // A stopped source is back at its start: the clip ended at its length.
        if (!m_currentAudioDetail->allAEvents.empty() && m_currentAudioDetail->LastAEvent().EndTime_Int == -1) {
            engine::Debug::Log("当前音频播放事件结束");
            CloseOpenEvent(TickOf(clipLength), clipLength);
        }
        m_newEvent = false;
        engine::Debug::Log("Ended");
        m_isPlaying = false;
        if (m_OnCompAct) {
            // Copied because the callback may call ExportAudioSpectumInfo, which replaces
            // m_OnCompAct while the callback is still running. The record is passed as its own
            // shared_ptr, so it survives the Clean in that call.
            const Completed callback = m_OnCompAct;
            callback(1, m_currentAudioDetail);
        }
        return;
    }
    if (!playing) return;

    const double position = source->time();
    const int tick = TickOf(position);
    source->GetSpectrumData(std::span<float, engine::SpectrumAnalyzer::kBins>(spectrum.data(), spectrum.size()), 0);
    // With a strict comparison from 0, a silent frame leaves bin 0, and of equal peaks the lowest
    // bin wins.
    int peakBin = 0;
    float peak = 0;
    for (int bin = 0; bin < engine::SpectrumAnalyzer::kBins; ++bin) {
        if (spectrum[bin] > peak) {
            peak = spectrum[bin];
            peakBin = bin;
        }
    }
    const int frequency = FrequencyOfBin(peakBin);
    if (frequency > 0 && !m_newEvent) {
        OpenEvent(tick, position);
    } else if (frequency == 0 && m_newEvent) {
        CloseOpenEvent(tick, position);
    }
    engine::Debug::Log(std::string("Max intensity: ")
                           .append(Single(peak))
                           .append(" at frequency: ")
                           .append(std::to_string(frequency))
                           .append(", playTime = ")
                           .append(Single(position)));
}

const engine::FieldTable<AudioMonitor>& AudioMonitor::Fields() {
    static const auto table = engine::FieldTable<AudioMonitor>()
                                  .Reference("audioSource", &AudioMonitor::audioSource)
                                  .Value("MinEventInterval", &AudioMonitor::MinEventInterval)
                                  .Value("MinEventWidth", &AudioMonitor::MinEventWidth);
    return table;
}

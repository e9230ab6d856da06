// A source's spectrum of what it has just played, and the listener's global volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr int kRate = AudioListener::kOutputSampleRate;
constexpr int kN = SpectrumAnalyzer::kFrameSize;
using Bins = std::array<float, SpectrumAnalyzer::kBins>;

// Sample i of channel c: tones that differ per channel over hashed noise, so that a frame moved
// by a single sample has another magnitude spectrum.
float Signal(int i, int c) {
    const double t = static_cast<double>(i) / kRate;
    // Unsigned arithmetic wraps on overflow by definition, so the noise is the same on every run
    // and platform. The expression below maps it to -0.5 up to 0.499 before scaling.
    const std::uint32_t hash =
        (static_cast<std::uint32_t>(i) * 2654435761u + static_cast<std::uint32_t>(c) * 40503u) >> 16;
    // The three parts add up to at most 0.4 + 0.2 + 0.15 = 0.75 in size, so the signal stays
    // within -1 to 1.
    return static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * (700 + 300 * c) * t) +
                              0.2 * std::cos(2 * std::numbers::pi * 5100 * t + c) +
                              0.3 * ((hash % 1000) / 1000.0 - 0.5));
}

std::shared_ptr<AudioClip> SignalClip(int samples, int channels) {
    auto clip = AudioClip::Create("signal", samples, channels, kRate, false);
    std::vector<float> data(static_cast<std::size_t>(samples) * channels);
    for (int i = 0; i < samples; ++i) {
        // Samples are interleaved: with two channels, sample 5 of channel 1 lands at index 5 * 2 +
        // 1 = 11.
        for (int c = 0; c < channels; ++c) data[static_cast<std::size_t>(i) * channels + c] = Signal(i, c);
    }
    clip->SetData(data, 0);
    return clip;
}

// The oracle: a plain DFT of the Blackman-Harris-windowed frame that ends at sample `head`.
Bins Reference(int head, int channel) {
    Bins bins{};
    std::vector<double> frame(kN);
    for (int n = 0; n < kN; ++n) {
        // The frame covers samples head - kN to head - 1, so the sample at the play head itself is
        // not part of it. With head 100, the first kN - 100 entries have a negative index and
        // become zero.
        const int i = head - kN + n;
        // Dividing by kN - 1 makes the window symmetric, with its first and last points at the
        // same tiny value of 0.00006.
        const double x = 2 * std::numbers::pi * n / (kN - 1);
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        frame[n] = i < 0 ? 0.0 : w * Signal(i, channel);
    }
    for (int k = 0; k < SpectrumAnalyzer::kBins; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < kN; ++n) sum += frame[n] * std::polar(1.0, -2 * std::numbers::pi * k * n / kN);
        // The factor 2 / kN undoes the halving of a real tone between positive and negative
        // frequencies. A tone of amplitude A in the centre of a bin then reads about A * 0.35875,
        // the window's mean.
        bins[k] = static_cast<float>(std::abs(sum) * 2 / kN);
    }
    return bins;
}

class AudioSpectrumTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        source = GameObject::Create("Voice")->AddComponent<AudioSource>();
    }
    Bins Spectrum(int channel = 0) const {
        Bins bins;
        // Magnitudes are never negative, so a bin that GetSpectrumData leaves unwritten shows up
        // as -1 and cannot pass for silence.
        bins.fill(-1);
        source->GetSpectrumData(bins, channel);
        return bins;
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSpectrumTest, BinsAreTheWindowedTransformOfTheSamplesBeforeThePlayHead) {
    struct Case {
        int channels;
        int channel;
        int head;  // play head in samples; frames that reach before the start are padded with zeros
    } cases[] = {{1, 0, 3000}, {1, 0, 100}, {1, 0, kN}, {2, 0, 2000}, {2, 1, 2000}, {2, 1, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, channel " << c.channel << ", head " << c.head);
        source->SetClip(SignalClip(6000, c.channels));
        source->Play();
        // The half sample puts the time in the middle of sample c.head, so rounding in the float
        // conversions cannot shift the frame to a neighbour. Play comes first, and SetTime then
        // moves the head.
        source->SetTime(static_cast<float>((c.head + 0.5) / kRate));
        const Bins got = Spectrum(c.channel);
        const Bins want = Reference(c.head, c.channel);
        // The reference is computed in double and the bins are floats, so they are compared within
        // a tolerance. ASSERT stops at the first bad bin instead of reporting each one.
        for (int k = 0; k < SpectrumAnalyzer::kBins; ++k) ASSERT_NEAR(got[k], want[k], 2e-4) << "bin " << k;
    }
}

TEST_F(AudioSpectrumTest, ABinCentredToneReadsAsItsAmplitudeTimesTheWindowGainInItsBin) {
    // A clip's floats are whatever content holds: a loud one must not overflow the magnitudes.
    for (const float amplitude : {0.5f, 1e30f}) {
        for (int bin : {3, 10, 100, 250}) {
            SCOPED_TRACE(::testing::Message() << "bin " << bin << ", amplitude " << amplitude);
            auto clip = AudioClip::Create("tone", kRate, 1, kRate, false);
            std::vector<float> data(kRate);
            // The tone completes exactly `bin` cycles in kN samples, so its peak falls on one bin
            // rather than between two.
            for (int i = 0; i < kRate; ++i)
                data[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * bin * i / kN));
            clip->SetData(data, 0);
            source->SetClip(clip);
            source->Play();
            source->SetTime(0.5f);
            const Bins got = Spectrum();
            EXPECT_EQ(std::max_element(got.begin(), got.end()) - got.begin(), bin);
            // Dividing by the amplitude lets one expected gain serve both loudness levels.
            // Squaring 1e30 as a float would give infinity, since the largest float is about
            // 3.4e38.
            EXPECT_NEAR(got[bin] / amplitude, 0.35875, 0.01);
        }
    }
}

TEST_F(AudioSpectrumTest, SilenceNoClipAndAMissingChannelGiveExactZeros) {
    const Bins zeros{};
    auto silent = AudioClip::Create("silence", kRate, 1, kRate, false);
    source->SetClip(silent);
    source->Play();
    source->SetTime(0.5f);
    // The comparison is exact on purpose: silence must give true zeros, not small rounding
    // residue.
    EXPECT_EQ(Spectrum(), zeros);

    source->SetClip(SignalClip(6000, 1));
    source->Play();  // the play head at the start: nothing played yet
    EXPECT_EQ(Spectrum(), zeros);

    // The head moves off the start so that there is sound before it, and the zeros below can only
    // be due to the channel number.
    source->SetTime(0.1f);
    LogRecorder log;
    // The clip is mono, so channel 0 is the only valid one. Each bad request logs one error and
    // still overwrites the whole buffer.
    EXPECT_EQ(Spectrum(1), zeros);
    EXPECT_EQ(Spectrum(-1), zeros);
    EXPECT_EQ(log.Count(LogType::Error), 2u);

    // Having no clip is a normal state: the bins are zeroed and the error count stays at 2.
    source->SetClip(nullptr);
    EXPECT_EQ(Spectrum(), zeros);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(AudioSpectrumTest, TheListenerVolumeIsClampedToZeroToOne) {
    struct Case {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.read) << c.set;
    }
    // The volume is static and the last case leaves it at 0, so it is put back to full for
    // whatever runs next.
    AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace engine::testing

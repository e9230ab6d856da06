#include "engine/audio/SpectrumAnalyzer.h"

#include <kiss_fftr.h>

#include <array>
#include <cmath>
#include <new>
#include <numbers>

namespace engine {

struct SpectrumAnalyzer::State {
    kiss_fftr_cfg config = nullptr;
    std::array<float, kFrameSize> window{};
    std::array<float, kFrameSize> windowed{};
    std::array<kiss_fft_cpx, kBins + 1> out{};
};

SpectrumAnalyzer::SpectrumAnalyzer() : mState(std::make_unique<State>()) {
    mState->config = kiss_fftr_alloc(kFrameSize, 0, nullptr, nullptr);
    if (mState->config == nullptr) throw std::bad_alloc();
    // The four-term Blackman-Harris window: side lobes below -92 dB, so a tone does not leak into
    // bins far from its own.
    constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
    for (int n = 0; n < kFrameSize; ++n) {
        const double x = 2 * std::numbers::pi * n / (kFrameSize - 1);
        mState->window[n] = static_cast<float>(a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x));
    }
}

SpectrumAnalyzer::~SpectrumAnalyzer() { kiss_fftr_free(mState->config); }

void SpectrumAnalyzer::Analyse(std::span<const float, kFrameSize> frame, std::span<float, kBins> bins) {
    State& s = *mState;
    for (int n = 0; n < kFrameSize; ++n) s.windowed[n] = frame[n] * s.window[n];
    kiss_fftr(s.config, s.windowed.data(), s.out.data());
    // In double, where no float's square overflows: as exact as hypot, without its guarded slow path.
    for (int k = 0; k < kBins; ++k) {
        const double re = s.out[k].r, im = s.out[k].i;
        bins[k] = static_cast<float>(std::sqrt(re * re + im * im)) * (2.0f / kFrameSize);
    }
}

}  // namespace engine

#pragma once
// The magnitude spectrum of one frame of samples, as sound sources report it: a 512-point real
// transform (kissfft) of the frame under a four-term Blackman-Harris window, bins 0 to 255 (bin k
// at k × sample rate ÷ 512), each the bin's magnitude × 2 ÷ 512. Exact silence gives exact zeros.
// An analyser owns its transform state and scratch buffers: one thread at a time per analyser.
#include <memory>
#include <span>

namespace engine {

class SpectrumAnalyzer {
public:
    static constexpr int kFrameSize = 512;
    static constexpr int kBins = kFrameSize / 2;

    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    void Analyse(std::span<const float, kFrameSize> frame, std::span<float, kBins> bins);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace engine

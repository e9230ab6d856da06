/*
 * Holds the clock in one process-wide set of atomics that BeginFrame advances and the getters read
 * without a lock. Each value is atomic by itself, but two getters called in a row may see
 * different frames if BeginFrame runs between them.
 */
#include "engine/runtime/Time.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
struct State {
    std::atomic<float> deltaTime{0};
    std::atomic<float> unscaledDeltaTime{0};
    std::atomic<double> time{0};
    std::atomic<double> unscaledTime{0};
    std::atomic<float> timeScale{1};
    std::atomic<long> frameCount{0};
    std::atomic<bool> inFixedStep{false};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

float Time::deltaTime() { return state().inFixedStep ? fixedDeltaTime() : state().deltaTime.load(); }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = std::max(scale, 0.0f); }
long Time::frameCount() { return state().frameCount; }

void Time::BeginFrame(double unscaledSeconds) {
    auto& s = state();
    // At scale 0.5 a frame of 0.02 s adds 0.02 to unscaledTime and 0.01 to time.
    const double scaled = unscaledSeconds * s.timeScale;
    ++s.frameCount;
    s.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    s.deltaTime = static_cast<float>(scaled);
    // A load followed by a store, not one atomic add, so the sums hold only with a single writer.
    s.unscaledTime = s.unscaledTime + unscaledSeconds;
    s.time = s.time + scaled;
}

void Time::SetInFixedStep(bool inFixedStep) { state().inFixedStep = inFixedStep; }

}  // namespace engine

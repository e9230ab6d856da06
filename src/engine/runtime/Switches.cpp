#include "engine/runtime/Switches.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> gAnalyticsEnabled{true};
std::atomic<bool> gDeviceStatsEnabled{true};
std::atomic<bool> gInitializeOnStartup{true};
std::atomic<bool> gLimitUserTracking{false};
std::atomic<bool> gPerformanceReporting{true};
std::atomic<ThreadPriority> gMainThreadPriority{ThreadPriority::Normal};
std::atomic<int> gQualityLevel{0};
std::atomic<SkinWeights> gSkinWeights{SkinWeights::FourBones};
std::atomic<ThreadPriority> gBackgroundLoadingPriority{ThreadPriority::BelowNormal};

}  // namespace

bool Analytics::enabled() { return gAnalyticsEnabled; }
void Analytics::SetEnabled(bool on) { gAnalyticsEnabled = on; }
bool Analytics::deviceStatsEnabled() { return gDeviceStatsEnabled; }
void Analytics::SetDeviceStatsEnabled(bool on) { gDeviceStatsEnabled = on; }
bool Analytics::initializeOnStartup() { return gInitializeOnStartup; }
void Analytics::SetInitializeOnStartup(bool on) { gInitializeOnStartup = on; }
bool Analytics::limitUserTracking() { return gLimitUserTracking; }
void Analytics::SetLimitUserTracking(bool on) { gLimitUserTracking = on; }

bool PerformanceReporting::enabled() { return gPerformanceReporting; }
void PerformanceReporting::SetEnabled(bool on) { gPerformanceReporting = on; }

void Threading::SetMainThreadPriority(ThreadPriority priority) { gMainThreadPriority = priority; }
ThreadPriority Threading::MainThreadPriority() { return gMainThreadPriority; }

int QualitySettings::GetQualityLevel() { return gQualityLevel; }
void QualitySettings::SetQualityLevel(int level) { gQualityLevel = level; }
SkinWeights QualitySettings::skinWeights() { return gSkinWeights; }
void QualitySettings::SetSkinWeights(SkinWeights weights) { gSkinWeights = weights; }


ThreadPriority BackgroundLoading::priority() { return gBackgroundLoadingPriority; }
void BackgroundLoading::SetPriority(ThreadPriority priority) { gBackgroundLoadingPriority = priority; }

}  // namespace engine

/*
 * Each setting is an atomic of its own with a getter and a setter over it, so any thread may read
 * or write one without a lock. Nothing ties the settings together: a setter changes its own value,
 * raises no event and applies nothing to the process. Values are kept as given, with no range
 * check or clamping.
 */
#include "engine/runtime/Switches.h"

#include <atomic>

namespace engine {
namespace {
// These are the values reported until a setter runs. They are constants, so they are in place
// before any dynamic initialiser in the program executes.
std::atomic<bool> gAnalyticsEnabled{true};
std::atomic<bool> gDeviceStatsEnabled{true};
std::atomic<bool> gInitializeOnStartup{true};
std::atomic<bool> gLimitUserTracking{false};
std::atomic<bool> gPerformanceReporting{true};
// A record of the priority alone; no operating system thread is rescheduled when it changes.
std::atomic<ThreadPriority> gMainThreadPriority{ThreadPriority::Normal};
std::atomic<int> gQualityLevel{0};
std::atomic<SkinWeights> gSkinWeights{SkinWeights::FourBones};
std::atomic<ThreadPriority> gBackgroundLoadingPriority{ThreadPriority::BelowNormal};
std::atomic<int> gVSyncCount{1};
std::atomic<ShadowResolution> gShadowResolution{ShadowResolution::Medium};
std::atomic<int> gAntiAliasing{0};
std::atomic<float> gShadowDistance{40};
std::atomic<int> gShadowCascades{1};
std::atomic<float> gShadowNearPlaneOffset{3};
// A fraction, not a distance: with the default shadow distance of 40 the first of two cascades
// would end at about 13.3 units. It has a value even while the cascade count is 1.
std::atomic<float> gShadowCascade2Split{1.0f / 3.0f};
std::atomic<int> gPixelLightCount{4};
std::atomic<float> gLodBias{1};

}  // namespace

bool Analytics::enabled() { return gAnalyticsEnabled; }
void Analytics::SetEnabled(bool on) { gAnalyticsEnabled = on; }
bool Analytics::deviceStatsEnabled() { return gDeviceStatsEnabled; }
void Analytics::SetDeviceStatsEnabled(bool on) { gDeviceStatsEnabled = on; }
bool Analytics::initializeOnStartup() { return gInitializeOnStartup; }
void Analytics::SetInitializeOnStartup(bool on) { gInitializeOnStartup = on; }
bool Analytics::limitUserTracking() { return gLimitUserTracking; }
// Recorded beside the other analytics switches without altering them: limiting tracking leaves
// enabled() as it was.
void Analytics::SetLimitUserTracking(bool on) { gLimitUserTracking = on; }

bool PerformanceReporting::enabled() { return gPerformanceReporting; }
void PerformanceReporting::SetEnabled(bool on) { gPerformanceReporting = on; }

void Threading::SetMainThreadPriority(ThreadPriority priority) { gMainThreadPriority = priority; }
ThreadPriority Threading::MainThreadPriority() { return gMainThreadPriority; }

int QualitySettings::GetQualityLevel() { return gQualityLevel; }
// Stores the number alone. The shadow, skinning and other quality values keep what they had, so a
// caller that expects a level to bring its own settings must set each one.
void QualitySettings::SetQualityLevel(int level) { gQualityLevel = level; }
SkinWeights QualitySettings::skinWeights() { return gSkinWeights; }
void QualitySettings::SetSkinWeights(SkinWeights weights) { gSkinWeights = weights; }
int QualitySettings::vSyncCount() { return gVSyncCount; }
void QualitySettings::SetVSyncCount(int count) { gVSyncCount = count; }
ShadowResolution QualitySettings::shadowResolution() { return gShadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution resolution) { gShadowResolution = resolution; }
int QualitySettings::antiAliasing() { return gAntiAliasing; }
// A count is returned exactly as it was set, so 3 reads back as 3 and is not rounded to a power of
// two.
void QualitySettings::SetAntiAliasing(int samples) { gAntiAliasing = samples; }
float QualitySettings::shadowDistance() { return gShadowDistance; }
void QualitySettings::SetShadowDistance(float distance) { gShadowDistance = distance; }
int QualitySettings::shadowCascades() { return gShadowCascades; }
void QualitySettings::SetShadowCascades(int cascades) { gShadowCascades = cascades; }
float QualitySettings::shadowNearPlaneOffset() { return gShadowNearPlaneOffset; }
void QualitySettings::SetShadowNearPlaneOffset(float offset) { gShadowNearPlaneOffset = offset; }
float QualitySettings::shadowCascade2Split() { return gShadowCascade2Split; }
void QualitySettings::SetShadowCascade2Split(float split) { gShadowCascade2Split = split; }
int QualitySettings::pixelLightCount() { return gPixelLightCount; }
void QualitySettings::SetPixelLightCount(int count) { gPixelLightCount = count; }
float QualitySettings::lodBias() { return gLodBias; }
void QualitySettings::SetLodBias(float bias) { gLodBias = bias; }


// Separate from the main thread's priority: it starts one step lower, at BelowNormal, and setting
// either leaves the other alone.
ThreadPriority BackgroundLoading::priority() { return gBackgroundLoadingPriority; }
void BackgroundLoading::SetPriority(ThreadPriority priority) { gBackgroundLoadingPriority = priority; }

}  // namespace engine

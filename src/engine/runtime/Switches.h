#pragma once
// Engine switches a headless player only records: analytics and performance reporting, the main
// thread's priority, quality and skinning, and the priority of
// background asset loading. Tests read back what the framework set.

namespace engine {

class Analytics {
public:
    static bool enabled();
    static void SetEnabled(bool on);
    static bool deviceStatsEnabled();
    static void SetDeviceStatsEnabled(bool on);
    static bool initializeOnStartup();
    static void SetInitializeOnStartup(bool on);
    static bool limitUserTracking();
    static void SetLimitUserTracking(bool on);
};

class PerformanceReporting {
public:
    static bool enabled();
    static void SetEnabled(bool on);
};

enum class ThreadPriority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

class Threading {
public:
    static void SetMainThreadPriority(ThreadPriority priority);
    static ThreadPriority MainThreadPriority();
};

// Bones that may move one vertex.
enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    static SkinWeights skinWeights();
    static void SetSkinWeights(SkinWeights weights);
    // Frames waited for each vertical blank; 0 does not wait.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static ShadowResolution shadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    // Multisamples per pixel; 0 is none.
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    // How far from the camera shadows are drawn, in world units.
    static float shadowDistance();
    static void SetShadowDistance(float distance);
    static int shadowCascades();
    static void SetShadowCascades(int cascades);
    static float shadowNearPlaneOffset();
    static void SetShadowNearPlaneOffset(float offset);
    // Where the first of two cascades ends, as a fraction of the shadow distance.
    static float shadowCascade2Split();
    static void SetShadowCascade2Split(float split);
    static int pixelLightCount();
    static void SetPixelLightCount(int count);
    // Scales the distances at which levels of detail switch; above 1 keeps finer levels farther out.
    static float lodBias();
    static void SetLodBias(float bias);
};

class BackgroundLoading {
public:
    static ThreadPriority priority();
    static void SetPriority(ThreadPriority priority);
};

}  // namespace engine

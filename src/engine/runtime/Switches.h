#pragma once
// Engine switches a headless player only records: analytics and performance reporting, global
// shader values and the main thread's priority. Tests read back what the framework set.
#include <string>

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

class Shader {
public:
    static void SetGlobalFloat(const std::string& name, float value);
    // 0 for a name never set.
    static float GetGlobalFloat(const std::string& name);
    static bool HasGlobal(const std::string& name);
};

enum class ThreadPriority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

class Threading {
public:
    static void SetMainThreadPriority(ThreadPriority priority);
    static ThreadPriority MainThreadPriority();
};

}  // namespace engine

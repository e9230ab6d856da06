#pragma once
// The screen of a headless player: a size (1920 x 1080 unless a test or a resolution change sets
// another), the orientation rules and the sleep time-out, all recorded as plain values.
#include <vector>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    static void SetResolution(int width, int height, FullScreenMode mode);
    static FullScreenMode fullScreenMode();
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    // What the device lists (1920 x 1080 at first); tests set another list, or none.
    static void SetResolutions(std::vector<Resolution> listed);

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static bool autorotateToLandscapeLeft();
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToLandscapeRight(bool allowed);
    static bool autorotateToPortrait();
    static void SetAutorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool allowed);

    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine

#pragma once
// What the player knows about the running application: platform, roots, frame rate, quit and
// low-memory events. The client's main fills it from the command line before the first frame.
#include <string>

#include "engine/runtime/Event.h"

namespace engine {

// Desktop is the player we build; Android and IOS simulate the mobile branches.
enum class RuntimePlatform { Desktop = 0, Android = 1, IOS = 2 };

struct ApplicationConfig {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    bool isEditor = false;
    std::string dataPath;             // also the persistent data path (the --data folder)
    std::string streamingAssetsPath;  // the packaged content (the --game folder)
};

class Application {
public:
    static void Configure(const ApplicationConfig& config);

    static RuntimePlatform platform();
    static bool isEditor();
    // The player always plays; only an editor outside play mode would answer false, which tests
    // of edit-mode branches set (main thread).
    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    static bool isMobilePlatform();
    static const std::string& dataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& persistentDataPath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the player to stop after the current frame; the quitting event runs then.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static Event<>& lowMemory();
    static Event<>& quitting();
};

}  // namespace engine

#pragma once
// Frame time as the game sees it. The Player advances it once per frame; everything else reads it.
// Scaled time follows the time scale (0 pauses the game), unscaled time is the frame time itself.

namespace engine {

class Time {
public:
    // The scaled frame time; inside a fixed step it is the fixed step's length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    // Negative scales are taken as 0: time never runs backwards.
    static void SetTimeScale(float scale);
    static long frameCount();
    static float fixedDeltaTime() { return 0.02f; }

private:
    friend class Player;
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine

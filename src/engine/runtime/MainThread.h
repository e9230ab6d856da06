#pragma once
// Work handed to the main thread from anywhere. The Player runs the queue at the end of each
// frame; whatever is posted while the queue runs waits for the next frame.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    static bool IsMainThread();
    // The thread that started the process counts as main until the Player binds the one that
    // runs frames.
    static void BindCurrentThread();
    // Runs what was posted before the call; a task's exception is logged and the rest still run.
    static void RunPending();
};

}  // namespace engine

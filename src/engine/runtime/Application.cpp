/*
 * Holds the application's settings and flags in one process-wide State behind static accessors.
 * Quit only raises a flag, which stays up until ClearQuitRequest; the two events are handed out by
 * reference for others to subscribe to and invoke.
 */
#include "engine/runtime/Application.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {
struct State {
    std::mutex mutex;
    ApplicationConfig config;
    // The flags are atomics, so they are read and set without the mutex.
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> playing{true};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Application::Configure(const ApplicationConfig& config) {
    std::lock_guard lock(state().mutex);
    state().config = config;
}

RuntimePlatform Application::platform() { return state().config.platform; }
bool Application::isEditor() { return state().config.isEditor; }
bool Application::isPlaying() { return state().playing; }
void Application::SetIsPlaying(bool playing) { state().playing = playing; }
bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IOS;
}
// The path getters return references into the stored configuration, so a later Configure changes
// what a kept reference reads. Copy the string to hold on to a value.
const std::string& Application::dataPath() { return state().config.dataPath; }
const std::string& Application::streamingAssetsPath() { return state().config.streamingAssetsPath; }
const std::string& Application::persistentDataPath() { return state().config.dataPath; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }
void Application::ClearQuitRequest() { state().quitRequested = false; }

// One event per process, created on first use, so subscribers and the invoker meet on the same
// object.
Event<>& Application::lowMemory() {
    static Event<> event;
    return event;
}
Event<>& Application::quitting() {
    static Event<> event;
    return event;
}

}  // namespace engine

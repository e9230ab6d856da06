#include "engine/runtime/Screen.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {
constexpr Resolution kDefault{1920, 1080, 60};

struct State {
    std::mutex mutex;
    int width = kDefault.width;
    int height = kDefault.height;
    FullScreenMode mode = FullScreenMode::FullScreenWindow;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool portrait = true;
    bool portraitUpsideDown = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<Resolution> listed{kDefault};
};
State& state() {
    static State s;
    return s;
}

template <typename T>
T Read(const T State::*field) {
    std::lock_guard lock(state().mutex);
    return state().*field;
}

template <typename T>
void Write(T State::*field, T value) {
    std::lock_guard lock(state().mutex);
    state().*field = value;
}
}  // namespace

int Screen::width() { return Read(&State::width); }
int Screen::height() { return Read(&State::height); }

void Screen::SetSize(int width, int height) {
    std::lock_guard lock(state().mutex);
    state().width = width;
    state().height = height;
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    std::lock_guard lock(state().mutex);
    state().width = width;
    state().height = height;
    state().mode = mode;
}

FullScreenMode Screen::fullScreenMode() { return Read(&State::mode); }

Resolution Screen::currentResolution() {
    std::lock_guard lock(state().mutex);
    return {state().width, state().height, kDefault.refreshRate};
}

std::vector<Resolution> Screen::resolutions() { return Read(&State::listed); }
void Screen::SetResolutions(std::vector<Resolution> listed) { Write(&State::listed, std::move(listed)); }

ScreenOrientation Screen::orientation() { return Read(&State::orientation); }
void Screen::SetOrientation(ScreenOrientation orientation) { Write(&State::orientation, orientation); }
bool Screen::autorotateToLandscapeLeft() { return Read(&State::landscapeLeft); }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { Write(&State::landscapeLeft, allowed); }
bool Screen::autorotateToLandscapeRight() { return Read(&State::landscapeRight); }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { Write(&State::landscapeRight, allowed); }
bool Screen::autorotateToPortrait() { return Read(&State::portrait); }
void Screen::SetAutorotateToPortrait(bool allowed) { Write(&State::portrait, allowed); }
bool Screen::autorotateToPortraitUpsideDown() { return Read(&State::portraitUpsideDown); }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { Write(&State::portraitUpsideDown, allowed); }

int Screen::sleepTimeout() { return Read(&State::sleepTimeout); }
void Screen::SetSleepTimeout(int timeout) { Write(&State::sleepTimeout, timeout); }

}  // namespace engine

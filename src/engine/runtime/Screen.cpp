/*
 * One process-wide State holds the screen's recorded values, usable from any thread. The size is
 * an atomic word read without the lock; the other fields are reached under the mutex and handed
 * out as copies. Setters store what they are given and touch no real display.
 */
#include "engine/runtime/Screen.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace engine {
namespace {
constexpr Resolution kDefault{1920, 1080, 60};

// Width and height in one word, so that a reader sees a pair that was set together without taking
// the lock: the cameras read the size on every conversion.
uint64_t Pack(int width, int height) {
    // Each int passes through uint32_t first: a negative height widened directly would sign-extend
    // and overwrite the width's half. 1920 x 1080 packs to 0x0000078000000438.
    return static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height);
}
int WidthOf(uint64_t size) { return static_cast<int>(static_cast<uint32_t>(size >> 32)); }
int HeightOf(uint64_t size) { return static_cast<int>(static_cast<uint32_t>(size)); }

struct State {
    std::mutex mutex;
    std::atomic<uint64_t> size{Pack(kDefault.width, kDefault.height)};
    FullScreenMode mode = FullScreenMode::FullScreenWindow;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool portrait = true;
    bool portraitUpsideDown = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<Resolution> listed{kDefault};
};
// Built on first use, so static initialisers in other files may already call Screen.
State& state() {
    static State s;
    return s;
}

// The pointer to member lets one helper serve every locked field. The result is copied while the
// lock is held, so a caller's list stays valid when another thread replaces it.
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

int Screen::width() { return WidthOf(state().size.load(std::memory_order_acquire)); }
int Screen::height() { return HeightOf(state().size.load(std::memory_order_acquire)); }

void Screen::SetSize(int width, int height) { state().size.store(Pack(width, height), std::memory_order_release); }

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    // The lock keeps two concurrent changes from leaving the size of one with the mode of the
    // other. Size readers do not take it, so they may see the new size shortly before the mode
    // changes.
    std::lock_guard lock(state().mutex);
    state().size.store(Pack(width, height), std::memory_order_release);
    state().mode = mode;
}

FullScreenMode Screen::fullScreenMode() { return Read(&State::mode); }

Resolution Screen::currentResolution() {
    // A single load gives a matching pair, whereas calling width() and then height() could
    // straddle a change. The refresh rate is the default 60 whatever was set.
    const uint64_t size = state().size.load(std::memory_order_acquire);
    return {WidthOf(size), HeightOf(size), kDefault.refreshRate};
}

std::vector<Resolution> Screen::resolutions() { return Read(&State::listed); }
void Screen::SetResolutions(std::vector<Resolution> listed) { Write(&State::listed, std::move(listed)); }

ScreenOrientation Screen::orientation() { return Read(&State::orientation); }
void Screen::SetOrientation(ScreenOrientation orientation) { Write(&State::orientation, orientation); }
// The four rotation flags are independent records: changing one leaves orientation() as it was.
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

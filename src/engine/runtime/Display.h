#pragma once
// The displays of a headless player: exactly one, the screen itself. A pointer position relative
// to a display is known only on players with several displays; here it is the zero vector, which
// tells the caller to take the position as it came. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/runtime/Screen.h"

namespace engine {

class Display {
public:
    static int displayCount() { return 1; }
    // The display's size in pixels as the system reports it; the screen's for the one display.
    static int systemWidth(int) { return Screen::width(); }
    static int systemHeight(int) { return Screen::height(); }
    // (x, y, display index) of a screen position; zero when the player cannot tell.
    static Vector3 RelativeMouseAt(const Vector3&) { return {}; }
};

}  // namespace engine

#pragma once
// The player's input state: mouse, keys, touches and gyroscope. A headless player has no devices,
// so tests and scripts play them: what they set arrives when the next frame starts, as device
// events that came in between two frames do, and the readers see it for that whole frame. So a
// press set during a frame is seen once by every reader, whatever their order. Edges (a key or
// button going down or up, the wheel's turn) last that one frame; ended and cancelled touches
// are gone the frame after, and the others then stand still until set again. The gyroscope's
// readings change at once. Main thread only.
#include <string_view>
#include <vector>

#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    // Pixels from the bottom-left of the screen; z is always 0.
    static Vector3 mousePosition();
    static void SetMousePosition(const Vector3& position);
    // The wheel's turn this frame.
    static Vector2 mouseScrollDelta();
    static void SetMouseScrollDelta(const Vector2& delta);

    // Buttons 0 (left), 1 (right), 2 (middle) and on up to 6 are the keys Mouse0 to Mouse6; other
    // numbers throw std::invalid_argument.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetMouseButton(int button, bool held);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The same by the key's input name (see KeyNames); an unknown name throws std::invalid_argument.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Pressing a key that is held, or releasing one that is not, changes nothing.
    static void SetKey(KeyCode key, bool held);
    // Any key or mouse button held; gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    static int touchCount();
    // Touches in the order their fingers arrived; an index outside throws std::out_of_range.
    static Touch GetTouch(int index);
    // Adds the finger, or replaces the touch of the same finger id in place.
    static void SetTouch(const Touch& touch);
    static void ClearTouches();

    static Gyroscope& gyro();

    // Back to no input at all, at once, for tests.
    static void Reset();

private:
    friend class Player;
    static void BeginFrame();
};

}  // namespace engine

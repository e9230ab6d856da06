#pragma once
// Keys by the engine's input names: letters and digits as themselves ("w", "1"), "space",
// "return", "escape", "tab", "backspace", "delete", "up", "down", "left", "right", "left shift",
// "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "f1", "f2", "f5", "+", "-",
// the keypad's "[+]" and "[-]", and "mouse 0" to "mouse 6". Names are matched as written (lower
// case). Any thread.
#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine

#pragma once
// The clipboard of a headless player: a text store inside the process, so a copy can be pasted
// back on a machine without a display.
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(std::string text);
    static std::string Text();
};

}  // namespace engine

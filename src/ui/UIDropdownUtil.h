#pragma once
// Drop-down helpers for the scripts. Main thread only.
#include <string>

namespace engine {
class Dropdown;
}

namespace Qolibs {

class UIDropdownUtil {
public:
    // Appends one option; the shown value stays as it is. A missing drop-down throws
    // std::invalid_argument.
    static void AddOptionsLua(engine::Dropdown* dropdown, const std::string& text);
};

}  // namespace Qolibs

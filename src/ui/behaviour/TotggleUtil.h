#pragma once
// Swaps a toggle's key-loaded image between a selected and an unselected key as the toggle turns
// on and off. Each ReOnValueChange adds one more listener; nothing removes them. A toggle whose
// target graphic is no key-loaded image is left alone. Main thread only.
#include <string>

namespace engine {
class Toggle;
}

namespace Qolibs {

class TotggleUtil {
public:
    static void ReOnValueChange(engine::Toggle* toggle, const std::string& selectedKey, const std::string& unselectedKey,
                                bool nativeSize);
};

}  // namespace Qolibs

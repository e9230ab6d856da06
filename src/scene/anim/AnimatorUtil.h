#pragma once
// Two animator helpers for the scripts: the length of a clip of the animator's current
// controller, and a float parameter by name. Stateless; main thread only.
#include <string>

namespace engine {
class Animator;
}

namespace Qolibs {

class AnimatorUtil {
public:
    // Seconds of the first clip of that name among the controller's effective clips; 0 without
    // an animator, a controller or such a clip.
    static float Length(engine::Animator* ani, const std::string& clipname);
    // Nothing without an animator.
    static void SetFloat(engine::Animator* animator, const std::string& key, float value);
};

}  // namespace Qolibs

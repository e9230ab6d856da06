#pragma once
// One event of a clip: at `time` seconds into the clip the animator calls the function of that
// name on the receivers of its object, with the event as argument.
#include <string>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    float time = 0;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

}  // namespace engine

#include "engine/tween/Ease.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::OutCubic: {
            const float rest = 1 - t;
            return 1 - rest * rest * rest;
        }
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace engine

#pragma once
// A direction content keeps on a character for its light; nothing reads it at run time.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class CharLightController final : public engine::MonoBehaviour {
public:
    engine::Vector3 Direction{0, 0, 0};

    static const engine::FieldTable<CharLightController>& Fields();
};

}  // namespace Qolibs

#pragma once
// A marker that templates put on raycast targets while laying them out; it does nothing at run
// time. Main thread only.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class DebugRaycastTarget final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<DebugRaycastTarget>& Fields();
    bool mSwitch = false;
    engine::Color mColor{1, 0, 0, 1};
    static inline std::array<engine::Vector3, 4> mFourCorners{};
};

}  // namespace Qolibs

#pragma once
// Shrinks an effect on screens narrower than its design size, once at creation: the design
// aspect is the whole-number quotient width / height (2 for 1624 x 750; 0 for a height of 0),
// and when the screen's aspect is below it the local scale is multiplied on every axis by
// screen aspect / design aspect. Main thread only.
#include <cstdint>

#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectForScreen final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectForScreen>& Fields();

    std::int32_t width = 1624;
    std::int32_t height = 750;

protected:
    void Awake() override;
};

}  // namespace Qolibs

#pragma once
// Four blurred grabs of the camera image at 1/2, 1/4, 1/8 and 1/16 of the render resolution,
// published as "_GrabBlurTexture_0" to "_GrabBlurTexture_3". Main thread only.
#include "effects/GrabBlur.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class CommandBufferBlur final : public GrabBlur {
public:
    static const engine::FieldTable<CommandBufferBlur>& Fields();

protected:
    std::vector<Level> Levels() const override;
};

}  // namespace Qolibs

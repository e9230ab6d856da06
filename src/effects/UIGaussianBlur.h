#pragma once
// One blurred grab of the camera image at a quality's fraction of the render resolution
// (Extreme 1/2, High 1/4, Medium 1/8, Low 1/16; any other value acts as High), published as
// "_GrabBlurTexture"; a quality change rebuilds it. Main thread only.
#include "effects/GrabBlur.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

enum class BlurQuality { Extreme = 0, High = 1, Medium = 2, Low = 3 };

class UIGaussianBlur final : public GrabBlur {
public:
    static const engine::FieldTable<UIGaussianBlur>& Fields();

    BlurQuality Quality = BlurQuality::High;
    BlurQuality m_LastQuality = BlurQuality::High;

protected:
    std::vector<Level> Levels() const override;
    bool OwnInputsChanged() const override { return Quality != m_LastQuality; }
    void RememberOwnInputs() override { m_LastQuality = Quality; }
};

}  // namespace Qolibs

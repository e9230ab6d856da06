#pragma once
// An entry tweening the colour of the target's interface graphic. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class ColorTween final : public TweenData {
public:
    explicit ColorTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

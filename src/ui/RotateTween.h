#pragma once
// An entry tweening the local rotation between two sets of Euler angles, the shortest way. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class RotateTween final : public TweenData {
public:
    explicit RotateTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

#pragma once
// An entry tweening the local position: x alone when neither value has a y, all three axes when
// one has an x, else y alone. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class PositionTween final : public TweenData {
public:
    explicit PositionTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

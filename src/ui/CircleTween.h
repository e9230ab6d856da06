#pragma once
// An entry tweening the fill amount of the target's filled image. A missing image, or one of
// another type, is an error thrown to the caller. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class CircleTween final : public TweenData {
public:
    explicit CircleTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

#pragma once
// An entry tweening the local scale in x and y; z stays as it is. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class ScaleTween final : public TweenData {
public:
    explicit ScaleTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

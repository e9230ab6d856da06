#pragma once
// An entry tweening the alpha of the target's canvas group. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class AlphaTween final : public TweenData {
public:
    explicit AlphaTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

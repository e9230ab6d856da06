#pragma once
// An entry tweening the local position by an offset from where it stands: out by the end offset,
// or, with a start offset, jumping there and coming back; z never moves. Main thread only.
#include "ui/TweenData.h"

namespace Qolibs {

class OffsetTween final : public TweenData {
public:
    explicit OffsetTween(const TweenData& entry) : TweenData(entry) {}

protected:
    std::shared_ptr<engine::Tween> InitTween() override;
};

}  // namespace Qolibs

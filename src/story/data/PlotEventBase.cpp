/*
 * Copies timeline events and tests whether one carries on from another.
 */
#include "story/data/PlotEventBase.h"

namespace EStory {

// Fields are copied one by one: one added to the record but not here would keep its construction
// default in copies.
std::shared_ptr<PlotEventBase> PlotEventBase::Copy() const {
    auto copy = std::make_shared<PlotEventBase>();
    copy->Type = Type;
    copy->StartTime = StartTime;
    copy->EndTime = EndTime;
    copy->Switch = Switch;
    copy->AnimationData = AnimationData.Copy();
    copy->AudioData = AudioData.Copy();
    copy->DialogData = DialogData.Copy();
    copy->CustomEventData = CustomEventData.Copy();
    return copy;
}

bool PlotEventBase::WithSeamlessEvent(const PlotEventBase* next) const {
    // After an event from 0 to 10, a start at 10 joins; 9 or 11 does not.
    if (next == nullptr || next->Type != Type || next->StartTime != EndTime || next->Switch != Switch) return false;
    return Type != PlotEventType::animation || AnimationData.SameAnimationTarget(next->AnimationData);
}

}  // namespace EStory

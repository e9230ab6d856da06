#pragma once
// Forwards a click to a script callback and, in pierce mode, passes the same click record on to
// the first element underneath: not the element that received it, not this component's own
// object, and not an object whose EventClick is already handling this click (two stacked pierce
// elements would otherwise hand the record back and forth without end). With
// m_isOnlyPenetrateEventClick only an element carrying an EventClick is chosen. m_passGraphic is
// left out of the search by switching its raycast-target flag off for its duration; the flag is
// restored even when the passed handler raises. Main thread only.
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class EventClick final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<EventClick>& Fields();
    void SetOnlyPenetrateEvent(bool only) { m_isOnlyPenetrateEventClick = only; }
    void AddClick(std::function<void()> call) { mOnClick = std::move(call); }
    void RemoveClick() { mOnClick = nullptr; }
    void SetPierce(bool pierce) { m_bePierce = pierce; }
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool m_bePierce = false;
    bool m_isOnlyPenetrateEventClick = false;
    engine::Weak<engine::Graphic> m_passGraphic;
    std::function<void()> mOnClick;
    bool mIsPassLastRaycastTarget = true;

private:
    void PassOn(engine::PointerEventData& eventData);
};

}  // namespace Qolibs

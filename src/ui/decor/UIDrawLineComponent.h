#pragma once
// Connector lines from one interface element to several others, measured in the local space of
// a parent transform: straight (a copy of lineTemplate stretched from the start towards the end
// and tilted 10 degrees about x) or elbows (a copy of brokeLineTemplate whose children
// "ChildLine1" and "ChildLine2" make the vertical and the second horizontal part). Each end has
// a state in mLineStates that colours (and for straight lines thickens) its line; an end without
// a state keeps the template's look. Every Draw replaces the lines drawn before. Main thread only.
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "ui/decor/LineEnum.h"
#include "ui/decor/LineState.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class UIDrawLineComponent final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<UIDrawLineComponent>& Fields();
    engine::Weak<engine::GameObject> lineTemplate;
    engine::Weak<engine::GameObject> brokeLineTemplate;
    std::vector<engine::Weak<engine::GameObject>> mInsLines;
    LineEnum lineEnum = LineEnum::Line;
    LineState lineState = LineState::NotLink;
    engine::Weak<engine::Transform> mParentTran;
    engine::Weak<engine::Transform> mStartTran;
    std::vector<engine::Weak<engine::Transform>> mEndTrans;
    std::vector<int> mLineStates;

    void SetTran(engine::Transform* parent, engine::Transform* start, std::vector<engine::Transform*> ends,
                 std::vector<int> states);
    void Draw();
    void SwitchLineEnum();
    void DelectIns();

protected:
    void OnDestroy() override { DelectIns(); }

private:
    // The state of end e, remembered in lineState; nullopt when the end has none.
    std::optional<LineState> StateOf(std::size_t e);
    engine::GameObject* Place(engine::GameObject* original);
    void DrawLine(std::size_t e, const engine::Vector3& start, const engine::Vector3& end);
    void DrawElbow(std::size_t e, const engine::Vector3& start, const engine::Vector3& end);
};

}  // namespace Qolibs

#pragma once
// One item of an arc list: it slides to a target height at a steady speed and keeps to the arc
// (its x follows from its y). Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ArcScrollListView;

class ArcScrollItem final : public engine::MonoBehaviour {
public:
    float tweenSpeed = 300;  // units per second
    engine::Weak<ArcScrollListView> listView;
    float tween_PosY = 0;
    bool playTween = false;

    void SetListView(ArcScrollListView* list) { listView = list; }
    // Moves the item by `offset` in y at |speed| units per second.
    void RunTween(float offset, float speed);
    // Puts the item at height y on the arc.
    void PlaceAt(float y);

    static const engine::FieldTable<ArcScrollItem>& Fields();

protected:
    void Update() override;
};

}  // namespace Qolibs

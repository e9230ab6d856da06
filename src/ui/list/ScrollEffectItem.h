#pragma once
// One item of a carousel: its current scale and its place in the carousel's list. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ScrollEffect;

class ScrollEffectItem final : public engine::MonoBehaviour {
public:
    float curScale = 1;

    // Takes the scale at once, uniformly.
    void RunTween(float scale);
    // Makes this item the selection and moves it to the centre.
    void onClickTween();
    void setCurIndex(int index) { curIndex = index; }
    int getCurIndex() const { return curIndex; }
    void setListView(ScrollEffect* list) { listView = list; }
    ScrollEffect* ListView() const { return listView.get(); }

    static const engine::FieldTable<ScrollEffectItem>& Fields();

private:
    int curIndex = 0;
    engine::Weak<ScrollEffect> listView;
};

}  // namespace Qolibs

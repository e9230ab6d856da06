#pragma once
// Switches child objects on and off on a timetable. At start every listed object is switched off
// and the start time noted (scaled game time); each frame an inactive object whose window holds
// the elapsed time (start <= elapsed < end) is switched on, and an active one past its end
// (elapsed > end) off, so an object is still on in the frame at exactly its end. An object
// switched on before its window opens is left on. Main thread only.
//
// In templates "dataList" holds each entry's [startTime, endTime] and "dataList.obj" the paths of
// their objects, in the same order.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct ActiveData {
    engine::Weak<engine::GameObject> obj;
    float startTime = 0;  // seconds after the component started
    float endTime = 0;
};

class EffectActiveSet final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectActiveSet>& Fields();

    std::vector<ActiveData> dataList;
    float startTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void MirrorObjects();
    void TakeObjects();

    std::vector<engine::Weak<engine::GameObject>> mObjects;  // the objects' template road
};

}  // namespace Qolibs

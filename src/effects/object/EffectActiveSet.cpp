/*
 * Runs a timetable of objects against one start time: start-up hides the listed objects and stamps
 * the clock, and each frame compares the elapsed time with every entry's window. The field table
 * carries windows and objects as two parallel lists, so one hook splits the entries for saving and
 * another joins them by index after loading.
 */
#include "effects/object/EffectActiveSet.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"

namespace engine {

// An entry's window; its object travels in a reference list beside it.
template <>
struct FieldCodec<Qolibs::ActiveData> : MemberArray<Qolibs::ActiveData, &Qolibs::ActiveData::startTime, &Qolibs::ActiveData::endTime> {};

}  // namespace engine

namespace Qolibs {

void EffectActiveSet::Start() {
    for (const ActiveData& data : dataList) {
        if (data.obj) data.obj->SetActive(false);
    }
    // Overwrites any startTime that came in through the field table.
    startTime = static_cast<float>(engine::Time::time());
}

void EffectActiveSet::Update() {
    if (dataList.empty()) return;
    const float elapsed = static_cast<float>(engine::Time::time()) - startTime;
    for (const ActiveData& data : dataList) {
        engine::GameObject* object = data.obj.get();
        if (object == nullptr) continue;
        if (!object->activeSelf()) {
            // The test runs once per frame, so a window of 1 to 1.1 is missed when frames fall at
            // 0.9 and 1.2.
            if (data.startTime <= elapsed && elapsed < data.endTime) object->SetActive(true);
        } else if (elapsed > data.endTime) {
            object->SetActive(false);
        }
    }
}

void EffectActiveSet::MirrorObjects() {
    mObjects.clear();
    // Entries without an object are pushed too, which keeps both lists aligned by index.
    for (const ActiveData& data : dataList) mObjects.push_back(data.obj);
}

void EffectActiveSet::TakeObjects() {
    // With three objects and two windows, the third entry gets the window 0 to 0, which Update
    // never switches on.
    if (mObjects.size() > dataList.size()) dataList.resize(mObjects.size());
    for (size_t i = 0; i < mObjects.size(); ++i) dataList[i].obj = mObjects[i];
    mObjects.clear();
}

const engine::FieldTable<EffectActiveSet>& EffectActiveSet::Fields() {
    static const auto table = engine::FieldTable<EffectActiveSet>()
                                  .Value("dataList", &EffectActiveSet::dataList)
                                  .ReferenceList("dataList.obj", &EffectActiveSet::mObjects)
                                  .Value("startTime", &EffectActiveSet::startTime)
                                  .Saving(&EffectActiveSet::MirrorObjects)
                                  .Loaded(&EffectActiveSet::TakeObjects);
    return table;
}

}  // namespace Qolibs

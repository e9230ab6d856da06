/*
 * Acts according to Type: two values detach the object once at start, one resets its rotation
 * every frame, and the rest leave it alone. Detached objects are remembered in a list that
 * ClearUpObjList later empties.
 */
#include "effects/object/EffectFixSet.h"

#include "engine/assets/FieldTable.h"
#include "engine/math/Quaternion.h"

namespace Qolibs {

void EffectFixSet::Start() {
    if (Type != EffectType::SetWorldPos && Type != EffectType::DelaySetWorldPos) return;
    transform().SetParent(nullptr, true);
    setObjList.emplace_back(gameObject());
}

void EffectFixSet::Update() {
    if (Type == EffectType::FreezenRotation) transform().SetRotation(engine::Quaternion::identity());
}

void EffectFixSet::ClearUpObjList() {
    // Moving the list out first means the loop walks its own copy, so changes to setObjList during
    // destruction cannot disturb the iteration.
    const auto objects = std::move(setObjList);
    setObjList.clear();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it) engine::Object::Destroy(it->get());
    }
}

const engine::FieldTable<EffectFixSet>& EffectFixSet::Fields() {
    static const auto table = engine::FieldTable<EffectFixSet>()
                                  .Value("Type", &EffectFixSet::Type)
                                  .Value("ChangeVal", &EffectFixSet::ChangeVal)
                                  .Value("delayTimel", &EffectFixSet::delayTimel);
    return table;
}

}  // namespace Qolibs

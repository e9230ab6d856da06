/*
 * Assigns a target to each live controller in two lists and starts it, finishing the first list
 * before the second.
 */
#include "render/EffectRandomMananger.h"

#include "engine/assets/FieldTable.h"

namespace QoEffect {
namespace {
// A walk over a copy: a controller's start may change the lists.
void HandOut(std::vector<engine::Weak<EffectRandomController>> controllers, engine::Transform* target) {
    for (const auto& controller : controllers) {
        if (!controller) continue;
        // Set before OnInit so that the launch finds it. A controller in both lists is started
        // twice and ends up with the root target.
        controller->TargetTran = target;
        controller->OnInit();
    }
}
}  // namespace

const engine::FieldTable<EffectRandomMananger>& EffectRandomMananger::Fields() {
    using M = EffectRandomMananger;
    static const auto table = engine::FieldTable<M>()
                                  .ReferenceList("RandomList", &M::RandomList)
                                  .ReferenceList("RandomListRoot", &M::RandomListRoot);
    return table;
}

void EffectRandomMananger::InitSet(engine::Transform* target, engine::Transform* rootTarget) {
    HandOut(RandomList, target);
    HandOut(RandomListRoot, rootTarget);
}

}  // namespace QoEffect

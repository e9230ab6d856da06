/*
 * Schedules one step per list entry, and each step launches the copies of the whole list. Entries
 * of 3 and 1 missiles therefore make two steps of 4 copies, 8 in total.
 */
#include "render/EffectRandomControllerMulti.h"

#include "engine/assets/FieldTable.h"

namespace QoEffect {

const engine::FieldTable<EffectRandomControllerMulti>& EffectRandomControllerMulti::Fields() {
    using M = EffectRandomControllerMulti;
    static const auto table =
        engine::FieldTable<M>().Include(EffectRandomController::Fields()).Value("LaunchInfos", &M::LaunchInfos);
    return table;
}

void EffectRandomControllerMulti::OnInit() {
    for (const MissileLaunchInfo& info : LaunchInfos) Invoke("DelayInit", info.LaunchDelay);
}

void EffectRandomControllerMulti::DelayInit() {
    // A copy's start may change the list; the step fires the entries it began with.
    const std::vector<MissileLaunchInfo> entries = LaunchInfos;
    for (const MissileLaunchInfo& info : entries) {
        // Ends the whole step, not just this entry, once the target, template or controller is
        // gone.
        if (!CanLaunch()) return;
        const engine::Vector3 centre = TargetTran->position();
        for (int k = info.NumberOfMissiles; k >= 1 && CanLaunch(); --k) {
            Scatter(centre);
            Launch(k, false);
        }
    }
}

}  // namespace QoEffect

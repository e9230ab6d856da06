#pragma once
// A controller of several volleys: OnInit schedules one launch step per LaunchInfos entry, each
// after the entry's LaunchDelay (DelayTime is not used). Every step fires the missiles of all
// entries in order, not only of the one that scheduled it: per entry it reads the target's
// position once and launches copies NumberOfMissiles down to 1, each scattered around that
// position in area mode, so an entry's scatter centre is where the previous entry left the
// target. A copy without an EffectRandomSet is activated unsteered. Main thread only.
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "render/EffectRandomController.h"

namespace QoEffect {

struct MissileLaunchInfo {
    int NumberOfMissiles = 1;
    float LaunchDelay = 0;  // seconds of game time after OnInit
};

class EffectRandomControllerMulti : public EffectRandomController {
public:
    static const engine::FieldTable<EffectRandomControllerMulti>& Fields();

    std::vector<MissileLaunchInfo> LaunchInfos;

    void OnInit() override;

protected:
    void DelayInit() override;
};

}  // namespace QoEffect

namespace engine {
// A launch entry in a template: [NumberOfMissiles, LaunchDelay].
template <>
struct FieldCodec<QoEffect::MissileLaunchInfo>
    : MemberArray<QoEffect::MissileLaunchInfo, &QoEffect::MissileLaunchInfo::NumberOfMissiles,
                  &QoEffect::MissileLaunchInfo::LaunchDelay> {};
}  // namespace engine

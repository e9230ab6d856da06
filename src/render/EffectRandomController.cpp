/*
 * Launches a random number of copies of an object at a target after a delay. OnInit only
 * schedules; DelayInit later checks the references, draws the count and, for each copy, calls
 * Scatter to place the target and then Launch to create, aim and activate the copy. That order
 * matters because the copy reads the target's position when it is aimed.
 */
#include "render/EffectRandomController.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Object.h"
#include "render/EffectRandomSet.h"

namespace QoEffect {

const engine::FieldTable<EffectRandomController>& EffectRandomController::Fields() {
    using C = EffectRandomController;
    static const auto table = engine::FieldTable<C>()
                                  .Value("Min", &C::Min)
                                  .Value("Max", &C::Max)
                                  .Reference("CopyObj", &C::CopyObj)
                                  .Reference("TargetTran", &C::TargetTran)
                                  .Value("IsAreaEffect", &C::IsAreaEffect)
                                  .Value("AreaRadiu", &C::AreaRadiu)
                                  .Value("UseYArea", &C::UseYArea)
                                  .Value("DelayTime", &C::DelayTime)
                                  .Value("UseSelfTarget", &C::UseSelfTarget)
                                  .Value("targePos", &C::targePos);
    return table;
}

const engine::MonoBehaviour::InvokeMethods& EffectRandomController::InvokeTable() const {
    // The pointer names a virtual method, so calling it through this entry reaches a derived
    // class's DelayInit without a table of its own.
    static const InvokeMethods methods{Invocable("DelayInit", &EffectRandomController::DelayInit)};
    return methods;
}

// Runs on every enable, so switching the object off and on schedules another volley.
void EffectRandomController::OnEnable() {
    if (UseSelfTarget && TargetTran) OnInit();
}

void EffectRandomController::OnInit() { Invoke("DelayInit", DelayTime); }

float EffectRandomController::GetRandomVal(float range) { return engine::Random::Range(-range, range); }

bool EffectRandomController::CanLaunch() const { return CopyObj && TargetTran && !IsDestroyed(); }

void EffectRandomController::DelayInit() {
    // Checked again here because the target or the template may have been destroyed during the
    // delay.
    if (!CanLaunch()) return;
    // The upper bound is excluded: Min 1 and Max 3 give one or two copies.
    const int count = engine::Random::Range(Min, Max);
    // Saved once before the loop, since Scatter moves the target itself; reading it anew for each
    // copy would let the scatter centre wander.
    targePos = TargetTran->position();
    for (int k = count; k >= 1 && CanLaunch(); --k) {
        Scatter(targePos);
        try {
            Launch(k, true);
        } catch (const std::exception&) {
            engine::Debug::LogError(std::string("effect ")
                                        .append(gameObject()->name())
                                        .append(" copyobj ")
                                        .append(CopyObj ? CopyObj->name() : std::string())
                                        .append(" fail "));
            // Rethrows the same exception, so the remaining copies are not launched.
            throw;
        }
    }
}

void EffectRandomController::Scatter(const engine::Vector3& centre) {
    if (!IsAreaEffect) return;
    const float dx = GetRandomVal(AreaRadiu);
    const float dy = UseYArea ? GetRandomVal(AreaRadiu) : 0.0f;
    const float dz = GetRandomVal(AreaRadiu);
    // With AreaRadiu 1 around (5, 0, 5) and UseYArea off, x and z each land between 4 and 6 and y
    // stays 0.
    TargetTran->SetPosition(centre + engine::Vector3(dx, dy, dz));
}

void EffectRandomController::Launch(int k, bool steeringRequired) {
    engine::GameObject* copy = engine::Object::Instantiate(CopyObj.get(), &transform());
    if (copy == nullptr) throw std::runtime_error("the copy could not be made");
    copy->SetName(std::string(CopyObj->name()).append(std::to_string(k)));
    if (auto* steering = copy->GetComponent<EffectRandomSet>()) {
        steering->InitSet(TargetTran.get(), IsAreaEffect);
    } else if (steeringRequired) {
        throw std::runtime_error(std::string(copy->name()).append(" has no EffectRandomSet"));
    }
    // Activation comes last because EffectRandomSet turns towards its target in OnEnable and needs
    // InitSet to have run.
    copy->SetActive(true);
}

}  // namespace QoEffect

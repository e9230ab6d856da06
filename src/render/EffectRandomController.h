#pragma once
// A volley of homing copies. OnInit schedules the launch step by its name "DelayInit" after
// DelayTime seconds of game time, so that a derived controller's own step runs. The step, when
// CopyObj (the template child, kept inactive) and TargetTran are set, draws the count from Min
// (included) to Max (excluded), keeps the target's position in targePos and makes the copies
// under this object, the first named CopyObj's name followed by the count, the last by 1; each
// copy's EffectRandomSet gets TargetTran before the copy is activated. In area mode the target is
// first moved to a point scattered around targePos (vertically too with UseYArea), so the copy
// keeps that point; the target is left at the last one. A copy that cannot be made or started
// logs "effect {0} copyobj {1} fail " and ends the volley with the failure. Enabled with
// UseSelfTarget and a target, the controller starts a volley by itself. Draws from the engine's
// random source. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}

namespace QoEffect {

class EffectRandomController : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectRandomController>& Fields();

    int Min = 1;
    int Max = 3;
    engine::Weak<engine::GameObject> CopyObj;
    engine::Weak<engine::Transform> TargetTran;
    bool IsAreaEffect = false;
    float AreaRadiu = 1;  // half-width of the scatter cube
    bool UseYArea = false;
    float DelayTime = 0;
    bool UseSelfTarget = false;
    engine::Vector3 targePos;

    // Schedules one launch; may be repeated.
    virtual void OnInit();
    // A uniform random float from -range to range.
    static float GetRandomVal(float range);

protected:
    virtual void DelayInit();
    void OnEnable() override;
    const InvokeMethods& InvokeTable() const override;

    // Whether a copy can be made: CopyObj and TargetTran are set and the controller lives (a
    // started copy may destroy any of them).
    bool CanLaunch() const;
    // In area mode, moves the target to a point scattered around centre (dx, dy, dz drawn in that
    // order, dy only with UseYArea); otherwise does nothing.
    void Scatter(const engine::Vector3& centre);
    // Makes copy number k under this object, hands its EffectRandomSet the target and activates
    // it. Without an EffectRandomSet the copy is activated unsteered, or, when steering is
    // required, the call fails before activating it.
    void Launch(int k, bool steeringRequired);
};

}  // namespace QoEffect

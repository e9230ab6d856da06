#pragma once
// Moves an element with the device's tilt once it has come to rest. Any key, mouse button or
// touch held stops the movement at once and starts settling again; 1.5 s after the last input,
// once the element stood still for a frame (both axes within 0.001), tilt mode begins: a tween of
// Speed seconds heads for the rest position plus the attitude's x and y scaled by 220 (rounded
// up), limited to half the difference between screen and element size. The tool holds one tween
// at most: a new goal kills the one under way and starts the next from where the element stands,
// an unchanged goal leaves it, so a paused game (time scale 0) gathers no tweens. Main thread
// only.
#include <memory>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class GyroscopeTool final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<GyroscopeTool>& Fields();
    void SetSpeed(float speed) { Speed = speed; }

    float Speed = 1;
    float XScope = 0;
    float YScope = 0;
    float locationX = 0;
    float locationY = 0;
    bool isStop = false;
    float time = 0;
    engine::Weak<engine::RectTransform> rect;
    float maxMoveX = 0;
    float maxMoveY = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Vector2 Position() const;
    // Heads for (XScope, YScope) unless the tween under way already does.
    void HeadForScope();

    std::shared_ptr<engine::Tween> mTween;
    engine::Vector2 mGoal;
};

}  // namespace Qolibs

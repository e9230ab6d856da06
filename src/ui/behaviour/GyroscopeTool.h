#pragma once
// Moves an element with the device's tilt once it has come to rest. Any key, mouse button or
// touch held stops the movement at once and starts settling again; 1.5 s after the last input,
// once the element stood still for a frame (both axes within 0.001), tilt mode begins: each frame
// a tween of Speed seconds heads for the rest position plus the attitude's x and y scaled by 220
// (rounded up), limited to half the difference between screen and element size. A new tween
// starts every frame; the later one writes last. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs {

class GyroscopeTool final : public engine::MonoBehaviour {
public:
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
};

}  // namespace Qolibs

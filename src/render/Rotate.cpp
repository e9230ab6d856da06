/*
 * Turns an object steadily about its y axis, starting from the angles it has at Start.
 */
#include "render/Rotate.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    // Scaling by frame time keeps the speed independent of the frame rate.
    angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
    transform().SetEulerAngles(angle);
}

const engine::FieldTable<Rotate>& Rotate::Fields() {
    static const auto table = engine::FieldTable<Rotate>().Value("angle", &Rotate::angle);
    return table;
}

}  // namespace Qolibs

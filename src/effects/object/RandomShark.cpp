/*
 * Shakes an object around a rest position that Start records and EndShake returns it to.
 */
#include "effects/object/RandomShark.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

// Overwrites any value first_pos was loaded with.
void RandomShark::Start() { first_pos = transform().localPosition(); }

void RandomShark::Update() {
    if (!is_shake) return;
    const engine::Vector3 r = engine::Random::insideUnitSphere();
    const float height = transform().localPosition().y;
    // Offsets from the rest position, not the current one, so the shake cannot drift: with
    // shakeAmount 0.05, r.x = 0.8 gives x + 0.04.
    transform().SetLocalPosition({first_pos.x + r.x * shakeAmount, height, first_pos.z + r.z * shakeAmount});
}

void RandomShark::EndShake() {
    is_shake = false;
    // Takes over the current height so that settling causes no vertical jump.
    first_pos.y = transform().localPosition().y;
    transform().SetLocalPosition(first_pos);
}

const engine::FieldTable<RandomShark>& RandomShark::Fields() {
    static const auto table = engine::FieldTable<RandomShark>()
                                  .Value("shakeAmount", &RandomShark::shakeAmount)
                                  .Value("is_shake", &RandomShark::is_shake)
                                  .Value("first_pos", &RandomShark::first_pos);
    return table;
}

}  // namespace Qolibs

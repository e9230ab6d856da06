/*
 * Steps a shared counter whenever a body is made or destroyed, and lists the settings that can be
 * reached by name.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/FieldTable.h"

namespace engine {
namespace {
// Only ever goes up: making one body and destroying it leads from 1 to 3, not back to 1.
uint64_t gGeneration = 1;
}  // namespace

Rigidbody::Rigidbody() { ++gGeneration; }

Rigidbody::~Rigidbody() { ++gGeneration; }

uint64_t Rigidbody::Generation() { return gGeneration; }

const FieldTable<Rigidbody>& Rigidbody::Fields() {
    static const auto table = FieldTable<Rigidbody>()
            .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
            .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
            .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
            .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    return table;
}

}  // namespace engine

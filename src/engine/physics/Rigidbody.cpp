#include "engine/physics/Rigidbody.h"

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<Rigidbody>& Rigidbody::Fields() {
    static const auto table = FieldTable<Rigidbody>()
            .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
            .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
            .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
            .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    return table;
}

}  // namespace engine

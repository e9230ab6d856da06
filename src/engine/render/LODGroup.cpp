/*
 * Ties the name "enabled" to the group's switch in a table built on first use.
 */
#include "engine/render/LODGroup.h"

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<LODGroup>& LODGroup::Fields() {
    static const auto table = FieldTable<LODGroup>().Property("enabled", &LODGroup::enabled, &LODGroup::SetEnabled);
    return table;
}

}  // namespace engine

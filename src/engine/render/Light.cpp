/*
 * Ties the names "color" and "intensity" to a light's accessors in one table, built on first use
 * and then shared.
 */
#include "engine/render/Light.h"

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<Light>& Light::Fields() {
    static const auto table = FieldTable<Light>()
                                  .Property("color", &Light::color, &Light::SetColor)
                                  .Property("intensity", &Light::intensity, &Light::SetIntensity);
    return table;
}

}  // namespace engine

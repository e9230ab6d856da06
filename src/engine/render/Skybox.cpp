/*
 * Exposes the sky material as a template field, through a table built on the first call.
 */
#include "engine/render/Skybox.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {

const FieldTable<Skybox>& Skybox::Fields() {
    static const auto table = FieldTable<Skybox>().Property("material", &Skybox::material, &Skybox::SetMaterial);
    return table;
}

}  // namespace engine

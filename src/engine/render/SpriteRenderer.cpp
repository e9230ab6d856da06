/*
 * Lists the tint as a template field after those of Renderer; the sprite itself is not in the
 * table.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<SpriteRenderer>& SpriteRenderer::Fields() {
    static const auto table = FieldTable<SpriteRenderer>()
                                  .Include(Renderer::Fields())
                                  .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    return table;
}

}  // namespace engine

#pragma once
// Copies between images, recorded as data: each Blit keeps its source, its destination (none for
// the screen), the pass and a copy of the material as it stood at the call, so later changes to
// the material do not rewrite what was drawn. The record holds the blits since the start of the
// frame's render phase (or since ClearBlits). Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct BlitRecord {
    std::shared_ptr<Texture> source;
    // nullptr: the screen.
    std::shared_ptr<RenderTexture> destination;
    // nullptr: a plain copy.
    std::shared_ptr<Material> material;
    // -1: every pass of the material.
    int pass = -1;
};

class Graphics {
public:
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material = nullptr, int pass = -1);

    static const std::vector<BlitRecord>& blits();
    static void ClearBlits();
};

}  // namespace engine

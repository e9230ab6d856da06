#pragma once
// A renderer that draws a shared (skinned) mesh; skinning itself is not simulated. Main thread only.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mMesh;
};

}  // namespace engine

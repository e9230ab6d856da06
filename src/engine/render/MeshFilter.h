#pragma once
// Hands a scene object's mesh renderer its geometry: one mesh, which other filters may share.
// Main thread only.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mSharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mSharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mSharedMesh;
};

}  // namespace engine

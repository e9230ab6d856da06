#pragma once
// A camera's own sky: the material a camera clearing with the sky draws in place of the scene's.
// Main thread only.
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

class Skybox final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Skybox>& Fields();

    const std::shared_ptr<Material>& material() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }

private:
    std::shared_ptr<Material> mMaterial;
};

// Marks a camera that draws lens flares; its presence is all there is to it.
class FlareLayer final : public MonoBehaviour {};

}  // namespace engine

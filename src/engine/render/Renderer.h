#pragma once
// What draws a scene object, recorded as data: an enabled flag, how it takes part in shadows, the
// shared materials (assets other renderers may draw with too) and the renderer's own instances. The first read of
// `materials` copies the shared ones into instances the renderer holds; later reads return those,
// and the shared array then names the instances. Writing either array replaces both views. The
// instances live as long as a holder keeps them; destroying them is the caller's business, as it
// is for any asset. Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

using MaterialPtr = std::shared_ptr<Material>;

class Renderer : public Component {
public:
    // The fields templates set, write back and copy: the shared materials by asset path.
    static const FieldTable<Renderer>& Fields();
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    ShadowCastingMode shadowCastingMode() const { return mShadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode mode) { mShadowCastingMode = mode; }
    bool receiveShadows() const { return mReceiveShadows; }
    void SetReceiveShadows(bool receive) { mReceiveShadows = receive; }

    const std::vector<MaterialPtr>& sharedMaterials() const { return mShared; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // The first shared material, or nullptr.
    MaterialPtr sharedMaterial() const { return mShared.empty() ? nullptr : mShared.front(); }
    void SetSharedMaterial(MaterialPtr material) { SetSharedMaterials({std::move(material)}); }

    // Copies each live shared material once (a missing one stays missing) and returns the copies.
    const std::vector<MaterialPtr>& materials();
    // The given materials become this renderer's own.
    void SetMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr material();

    // Copies the overrides into block (replacing what it held) / takes a copy of block.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = mBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { mBlock = block; }
    bool HasPropertyBlock() const { return !mBlock.isEmpty(); }

protected:
    Renderer() = default;

private:
    bool mEnabled = true;
    ShadowCastingMode mShadowCastingMode = ShadowCastingMode::On;
    bool mReceiveShadows = true;
    bool mInstanced = false;
    std::vector<MaterialPtr> mShared;
    MaterialPropertyBlock mBlock;
};

class MeshRenderer final : public Renderer {};

}  // namespace engine

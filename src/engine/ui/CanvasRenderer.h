#pragma once
// What the renderer gets of one graphic, kept as data: its mesh, material and texture, its place
// in the drawing order (absoluteDepth, -1 until drawn), whether it is culled, the clip rectangle
// of the masks around it and the alpha of the canvas groups above it. The canvas update writes
// it; tests read it back. Main thread only.
#include <memory>
#include <optional>
#include <utility>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class CanvasRenderer final : public Component {
public:
    int absoluteDepth() const { return mAbsoluteDepth; }
    bool cull() const { return mCull; }
    void SetCull(bool cull) { mCull = cull; }

    const UIMesh& mesh() const { return mMesh; }
    // A copy into the storage of the mesh replaced, which grows only when the new one is larger.
    void SetMesh(const UIMesh& mesh) { mMesh = mesh; }
    // Trades meshes with the holder of one, storage and all: a mesh built in the storage of the
    // one it replaces changes hands without a copy.
    void SwapMesh(UIMesh& mesh) { std::swap(mMesh, mesh); }
    void Clear() { mMesh = {}; }
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    void SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture> texture) {
        mMaterial = std::move(material);
        mTexture = std::move(texture);
    }

    // In the root canvas's space.
    const std::optional<Rect>& clipRect() const { return mClipRect; }
    void EnableRectClipping(const Rect& rect) { mClipRect = rect; }
    void DisableRectClipping() { mClipRect.reset(); }
    float inheritedAlpha() const { return mInheritedAlpha; }

private:
    friend class CanvasDrawOrder;

    int mAbsoluteDepth = -1;
    bool mCull = false;
    UIMesh mMesh;
    std::shared_ptr<Material> mMaterial;
    std::shared_ptr<Texture> mTexture;
    std::optional<Rect> mClipRect;
    float mInheritedAlpha = 1;
};

}  // namespace engine

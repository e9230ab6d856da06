#pragma once
// A render target, recorded as data: a pixel size, depth-buffer bits and a colour format. Targets
// made with `new` belong to their holders; the temporary pool lends targets for a pass and takes
// them back, reusing a free one of the same size, depth and format. Main thread only.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, DefaultHDR = 9 };

class RenderTexture final : public Texture {
public:
    static constexpr AssetKind Kind = AssetKind::Texture;

    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return mDepth; }
    RenderTextureFormat format() const { return mFormat; }

    // A target of that description from the pool, held until ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Gives a target back to the pool; a target the pool did not lend, or one given back already,
    // is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Targets lent and not given back yet.
    static int TemporaryHeldCount();
    // Drops every pooled target, lent ones included (tests start from an empty pool).
    static void ResetTemporaryPool();

private:
    int mDepth;
    RenderTextureFormat mFormat;
};

}  // namespace engine

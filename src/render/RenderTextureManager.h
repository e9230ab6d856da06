#pragma once
// A pool owner's record of the temporary render targets it took: every target it handed out and
// has not given back. The targets themselves belong to the engine's temporary pool; this set holds
// membership only, so an owner can give back one target or all of them at once. Each owner keeps
// its own instance. Main thread only.
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/render/RenderTexture.h"

namespace Qolibs {

class RenderTextureManager final {
public:
    static constexpr const char* kTextureName = "FactoryTempTexture";

    RenderTextureManager() = default;
    RenderTextureManager(const RenderTextureManager&) = delete;
    RenderTextureManager& operator=(const RenderTextureManager&) = delete;
    ~RenderTextureManager() { Dispose(); }

    // None, with the pool's error logged, for a size below 1 pixel.
    std::shared_ptr<engine::RenderTexture> Get(int width, int height, int depthBuffer,
                                               engine::RenderTextureFormat format,
                                               engine::RenderTextureReadWrite rw, engine::FilterMode filterMode,
                                               engine::TextureWrapMode wrapMode, const std::string& name);
    // A target shaped like `base`: its size, depth, format, filter and wrap; sRGB when `base` is,
    // else Linear.
    std::shared_ptr<engine::RenderTexture> Get(const engine::RenderTexture& base);
    // None does nothing; a target this pool did not hand out raises ArgumentException and changes
    // nothing.
    void Release(const std::shared_ptr<engine::RenderTexture>& rt);
    void ReleaseAll();
    void Dispose() { ReleaseAll(); }

    bool Holds(const std::shared_ptr<engine::RenderTexture>& rt) const { return m_TemporaryRTs.contains(rt); }
    std::size_t HeldCount() const { return m_TemporaryRTs.size(); }

private:
    std::unordered_set<std::shared_ptr<engine::RenderTexture>> m_TemporaryRTs;
};

}  // namespace Qolibs

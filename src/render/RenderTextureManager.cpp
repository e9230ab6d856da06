/*
 * Takes temporary render targets from the engine's pool and records each one, so that the set
 * decides what may be given back and what is still owed when the owner goes away.
 */
#include "render/RenderTextureManager.h"

#include "core/errors/ArgumentException.h"

namespace Qolibs {

using engine::RenderTexture;

std::shared_ptr<RenderTexture> RenderTextureManager::Get(int width, int height, int depthBuffer,
                                                         engine::RenderTextureFormat format,
                                                         engine::RenderTextureReadWrite rw,
                                                         engine::FilterMode filterMode,
                                                         engine::TextureWrapMode wrapMode, const std::string& name) {
    auto rt = RenderTexture::GetTemporary(width, height, depthBuffer, format, rw);
    // A failed request is returned before anything is recorded, so the set never contains null.
    if (rt == nullptr) return nullptr;
    rt->SetFilterMode(filterMode);
    rt->SetWrapMode(wrapMode);
    rt->SetName(name);
    m_TemporaryRTs.insert(rt);
    return rt;
}

std::shared_ptr<RenderTexture> RenderTextureManager::Get(const RenderTexture& base) {
    const auto rw = base.sRGB() ? engine::RenderTextureReadWrite::sRGB : engine::RenderTextureReadWrite::Linear;
    return Get(base.width(), base.height(), base.depth(), base.format(), rw, base.filterMode(), base.wrapMode(),
               kTextureName);
}

void RenderTextureManager::Release(const std::shared_ptr<RenderTexture>& rt) {
    if (rt == nullptr) return;
    // Erasing first doubles as the membership test: a second release of the same target finds
    // nothing and throws before the engine's pool is touched.
    if (m_TemporaryRTs.erase(rt) == 0) {
        throw ArgumentException("Attempting to remove a RenderTexture that was not allocated: " + rt->name());
    }
    RenderTexture::ReleaseTemporary(rt);
}

void RenderTextureManager::ReleaseAll() {
    for (const auto& rt : m_TemporaryRTs) RenderTexture::ReleaseTemporary(rt);
    // Cleared afterwards, so a repeated call, such as the destructor's, releases nothing twice.
    m_TemporaryRTs.clear();
}

}  // namespace Qolibs

#include "engine/render/Graphics.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
std::vector<BlitRecord>& records() {
    assert(MainThread::IsMainThread());
    static std::vector<BlitRecord> blits;
    return blits;
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material, int pass) {
    records().push_back({source, destination, material ? Material::CopyOf(*material) : nullptr, pass});
}

const std::vector<BlitRecord>& Graphics::blits() { return records(); }

void Graphics::ClearBlits() { records().clear(); }

}  // namespace engine

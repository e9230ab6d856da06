/*
 * Lends render targets from a pool and remembers which target is active. The pool shares ownership
 * of each target it made and marks it held or free; GetTemporary looks for a free match before
 * making a new one, and ReleaseTemporary only clears the mark. The active target is kept apart
 * from the pool, as a weak reference.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
struct PooledTarget {
    std::shared_ptr<RenderTexture> texture;
    bool held = false;
};

std::vector<PooledTarget>& pool() {
    assert(MainThread::IsMainThread());
    static std::vector<PooledTarget> targets;
    return targets;
}

// The pool counts as an owner, so giving a temporary back does not by itself end its time as the
// active target.
std::weak_ptr<RenderTexture>& activeTarget() {
    assert(MainThread::IsMainThread());
    static std::weak_ptr<RenderTexture> target;
    return target;
}

std::string NameOf(int width, int height) {
    return "RenderTexture " + std::to_string(width) + "x" + std::to_string(height);
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : Texture(NameOf(width, height), Kind, width, height), mDepth(depth), mFormat(format), mReadWrite(readWrite) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format,
                                                           RenderTextureReadWrite readWrite) {
    if (width < 1 || height < 1) {
        Debug::LogError(std::string("RenderTexture.GetTemporary: no target of ")
                            .append(std::to_string(width))
                            .append("x")
                            .append(std::to_string(height))
                            .append(", a size must be 1 or more"));
        return nullptr;
    }
    for (PooledTarget& entry : pool()) {
        const RenderTexture& t = *entry.texture;
        // The match is exact, with no rounding up: a free 256x256 target does not serve a request
        // for 256x128. A destroyed target can still sit in the pool, so alive() keeps it from
        // being lent again.
        if (!entry.held && t.width() == width && t.height() == height && t.depth() == depthBuffer && t.format() == format &&
            t.readWrite() == readWrite && t.alive()) {
            entry.held = true;
            return entry.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depthBuffer, format, readWrite);
    // A new target enters the pool already held, so the next request cannot be given the same one.
    pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PooledTarget& entry : pool()) {
        // The entry keeps its pointer, which is what lets a later GetTemporary find the target.
        // Entries are never null, so a null argument matches none.
        if (entry.texture == texture) entry.held = false;
    }
}

bool RenderTexture::IsHeldTemporary(const std::shared_ptr<RenderTexture>& texture) {
    const auto& targets = pool();
    return std::any_of(targets.begin(), targets.end(),
                       [&texture](const PooledTarget& e) { return e.held && e.texture == texture; });
}

int RenderTexture::TemporaryHeldCount() {
    const auto& targets = pool();
    return static_cast<int>(std::count_if(targets.begin(), targets.end(), [](const PooledTarget& e) { return e.held; }));
}

void RenderTexture::ResetTemporaryPool() { pool().clear(); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return activeTarget().lock(); }

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& texture) { activeTarget() = texture; }

}  // namespace engine

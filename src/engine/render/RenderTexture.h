#pragma once
// A render target, recorded as data: a pixel size, depth-buffer bits, a colour format, a read/write
// (colour space) mode, a filter and a wrap mode, a power-of-two flag, and a name. Targets made with
// `new` belong to their holders; the temporary pool lends targets for a pass and takes them back,
// reusing a free one of the same size, depth, format and read/write mode; it lends nothing below
// one pixel. A
// destroyed target reads as dead to every holder (IsAlive). A target's colour and depth buffers
// are handles a camera can draw into apart (Camera::SetTargetBuffers); a handle keeps its target.
// Targets hold no pixels: reading one gives blank texels. Main thread only.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, DefaultHDR = 9, RHalf = 15, R16 = 28 };
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

class RenderTexture;

enum class RenderBufferKind { Colour, Depth };

// One of a target's two buffers; an empty handle names none.
struct RenderBuffer {
    std::shared_ptr<RenderTexture> texture;
    RenderBufferKind kind = RenderBufferKind::Colour;
    bool operator==(const RenderBuffer&) const = default;
};

class RenderTexture final : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    static constexpr AssetKind Kind = AssetKind::Texture;

    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    int depth() const { return mDepth; }
    RenderTextureFormat format() const { return mFormat; }
    RenderTextureReadWrite readWrite() const { return mReadWrite; }
    bool sRGB() const { return mReadWrite == RenderTextureReadWrite::sRGB; }
    FilterMode filterMode() const { return mFilterMode; }
    void SetFilterMode(FilterMode mode) { mFilterMode = mode; }
    TextureWrapMode wrapMode() const { return mWrapMode; }
    void SetWrapMode(TextureWrapMode mode) { mWrapMode = mode; }
    // Whether mipmaps may be made for it: content asks for power-of-two targets (false by default).
    bool isPowerOfTwo() const { return mPowerOfTwo; }
    void SetIsPowerOfTwo(bool powerOfTwo) { mPowerOfTwo = powerOfTwo; }
    void SetWidth(int width) { SetSize(width, height()); }
    void SetHeight(int height) { SetSize(width(), height); }
    // Empty handles for a target not held by a shared pointer.
    RenderBuffer colorBuffer() { return {weak_from_this().lock(), RenderBufferKind::Colour}; }
    RenderBuffer depthBuffer() { return {weak_from_this().lock(), RenderBufferKind::Depth}; }

    // A target of that description from the pool, held until ReleaseTemporary; none, with an
    // error logged, for a width or height below 1.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                                       RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    // Gives a target back to the pool; a target the pool did not lend, or one given back already,
    // is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Whether the pool lends this target now.
    static bool IsHeldTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Targets lent and not given back yet.
    static int TemporaryHeldCount();
    // Drops every pooled target, lent ones included (tests start from an empty pool).
    static void ResetTemporaryPool();

    // The target that pixel reads take from (Texture2D::ReadPixels); none means the screen. Held
    // weakly: a target freed by its holders stops being active.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& texture);

private:
    int mDepth;
    RenderTextureFormat mFormat;
    RenderTextureReadWrite mReadWrite;
    FilterMode mFilterMode = FilterMode::Bilinear;
    TextureWrapMode mWrapMode = TextureWrapMode::Repeat;
    bool mPowerOfTwo = false;
};

}  // namespace engine

#pragma once
// A texture: from PNG or JPEG bytes (their size read from the image header, the bytes kept as
// they came) or made at run time with a size, a format and a mipmap flag. Both read their texels
// on the CPU, eight bits a channel, rows from the lower-left corner. A loaded texture decodes its
// bytes into RGBA8 texels when they are first read, not at load (most are never drawn), and keeps
// them from then on; its texels are read-only. A run-time texture's texels are blank (transparent
// black) until set; Apply uploads them (counted, so tests see it). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// The CPU layouts a run-time texture takes: both four channels of eight bits.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5 };

class Texture2D final : public Texture {
public:
    static constexpr AssetKind Kind = AssetKind::Texture;

    // Bytes that are no readable image, or fail a PictureChecks check, make a 0 x 0 texture and
    // log an error.
    Texture2D(std::string name, std::string bytes);
    // A size below 0 counts as 0.
    Texture2D(std::string name, int width, int height, TextureFormat format = TextureFormat::ARGB32,
              bool mipChain = true);
    // Decoding holds every pixel at once: a picture of more pixels than 8192 x 8192 (256 MiB at
    // four channels) is refused from its header, before any is decoded, so that a few bytes from
    // outside that declare a huge picture cost nothing.
    static constexpr long long kMaxDecodedPixels = 8192LL * 8192;

    // A run-time texture from downloaded bytes: null when they do not decode as a whole image
    // (a header alone is not enough), or, with an error logged, when the picture is past
    // kMaxDecodedPixels or fails a PictureChecks check, since such a body must change nothing.
    static std::shared_ptr<Texture2D> Decode(std::string name, std::string bytes);

    const std::string& bytes() const { return mBytes; }

    TextureFormat format() const { return mFormat; }
    bool mipChain() const { return mMipChain; }
    FilterMode filterMode() const { return mFilterMode; }
    void SetFilterMode(FilterMode mode) { mFilterMode = mode; }
    TextureWrapMode wrapMode() const { return mWrapMode; }
    void SetWrapMode(TextureWrapMode mode) { mWrapMode = mode; }

    // Whether the texels may be written on the CPU: run-time textures only.
    bool isReadable() const { return mReadable; }
    // Texel (x, y), from the lower-left corner; a loaded texture decodes on the first read. A write
    // to a loaded texture, or a texel outside the texture, is logged: the read gives transparent
    // black, the write changes nothing.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Every texel, width x height of them, row by row from the lower-left corner; a loaded texture
    // decodes on the first call. Bytes that do not decode, or a picture past kMaxDecodedPixels,
    // give none, logged once.
    const std::vector<Color32>& pixels() const;
    // Copies the `source` rectangle of the active render target (RenderTexture::active, else the
    // screen) to the texels from (destX, destY). Targets and the screen hold no pixels, so the
    // texels become blank. A rectangle reaching outside the source or this texture reads nothing,
    // logged.
    void ReadPixels(const Rect& source, int destX, int destY);
    void Apply() { ++mApplyCount; }
    int applyCount() const { return mApplyCount; }

private:
    Texture2D(std::string name, std::string bytes, std::pair<int, int> size);
    // The texel's index, or -1 (logged, naming the operation) when there is none to touch.
    int IndexOf(int x, int y, const char* operation, bool write) const;
    // A loaded texture's texels from its bytes, once.
    void DecodeOnce() const;

    std::string mBytes;
    TextureFormat mFormat = TextureFormat::ARGB32;
    bool mMipChain = true;
    FilterMode mFilterMode = FilterMode::Bilinear;
    TextureWrapMode mWrapMode = TextureWrapMode::Repeat;
    bool mReadable = false;
    // Mutable: a loaded texture fills them on its first read.
    mutable std::vector<Color32> mPixels;
    mutable bool mDecoded = false;
    int mApplyCount = 0;
};

}  // namespace engine

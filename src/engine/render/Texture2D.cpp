/*
 * Holds texels either made blank at construction or decoded from image bytes on demand. Loading
 * from bytes reads only the header for a size; Decode also runs a full trial decode but keeps just
 * the bytes. Texel reads go through pixels(), which lets DecodeOnce fill mPixels the first time.
 * SetPixel, GetPixel and ReadPixels get their index from IndexOf, which logs and returns -1 when
 * the texel may not be touched. mReadable separates the two kinds: it is true only for textures
 * made from a size.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/render/PictureChecks.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"

namespace engine {
namespace {
constexpr Color32 kBlank{0, 0, 0, 0};
// DecodeOnce copies whole rows of decoder output into Color32 storage, which works only while a
// texel has no padding.
static_assert(sizeof(Color32) == 4, "a texel is the decoder's four bytes");

// Whether the decoder may see the bytes at all: its header reading already walks a JPEG's tables.
bool Checked(const std::string& name, const std::string& bytes) {
    if (!PictureChecks::PngChunksFit(bytes)) {
        Debug::LogError("texture " + name + ": a PNG chunk runs past the bytes");
        return false;
    }
    if (!PictureChecks::JpegTablesFit(bytes)) {
        Debug::LogError("texture " + name + ": a JPEG Huffman table declares more than 256 codes");
        return false;
    }
    return true;
}

std::pair<int, int> ImageSize(const std::string& name, const std::string& bytes) {
    int width = 0, height = 0, channels = 0;
    // Checked has logged its own reason, so the general message below is not added. Empty bytes
    // give 0 x 0 without any message.
    if (!Checked(name, bytes)) return {0, 0};
    if (!bytes.empty() && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return {width, height};
    }
    if (!bytes.empty()) Debug::LogError("texture " + name + ": not a readable image: " + stbi_failure_reason());
    return {0, 0};
}

}  // namespace

// Both arguments are copied, not moved, because ImageSize reads them in the same call and the
// order in which arguments are evaluated is unspecified.
Texture2D::Texture2D(std::string name, std::string bytes) : Texture2D(name, bytes, ImageSize(name, bytes)) {}

Texture2D::Texture2D(std::string name, std::string bytes, std::pair<int, int> size)
    : Texture(std::move(name), Kind, size.first, size.second), mBytes(std::move(bytes)) {}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, std::string bytes) {
    if (bytes.empty()) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Checked must come first, as reading the header already parses the bytes. An unreadable
    // header returns null without a log line here.
    if (!Checked(name, bytes) || !stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
    // Widening before the multiplication keeps a declared 65536 x 65536 from overflowing an int. A
    // picture of exactly 8192 x 8192 passes; 8193 x 8192 does not.
    if (static_cast<long long>(width) * height > kMaxDecodedPixels) {
        Debug::LogError("texture " + name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels are more than a picture may decode to");
        return nullptr;
    }
    // Only success matters, so the file's own channel count is kept (the final 0) and the pixels
    // are freed at once. DecodeOnce decodes again if the texels are ever read.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (pixels == nullptr) return nullptr;
    stbi_image_free(pixels);
    return std::shared_ptr<Texture2D>(new Texture2D(std::move(name), std::move(bytes), {width, height}));
}

// The texel count uses this->width() and this->height(), already clamped by the base, not the raw
// parameters: -5 x 10 becomes 0 x 10 with no texels.
Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain)
    : Texture(std::move(name), Kind, std::max(width, 0), std::max(height, 0)),
      mFormat(format),
      mMipChain(mipChain),
      mReadable(true),
      mPixels(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()), kBlank) {}

// The checks run from cheapest: a write to a loaded texture is refused before pixels() could
// trigger a decode. In a texture 4 wide, texel (1, 2) has index 2 * 4 + 1 = 9.
int Texture2D::IndexOf(int x, int y, const char* operation, bool write) const {
    if (write && !mReadable) {
        Debug::LogError(std::string("texture ").append(name()).append(": ").append(operation).append(
            " on a texture loaded from image bytes, whose texels are read-only"));
        return -1;
    }
    if (pixels().empty()) {
        Debug::LogError(std::string("texture ").append(name()).append(": ").append(operation).append(
            " on a texture without texels"));
        return -1;
    }
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        Debug::LogError(std::string("texture ")
                            .append(name())
                            .append(": ")
                            .append(operation)
                            .append(" at (")
                            .append(std::to_string(x))
                            .append(", ")
                            .append(std::to_string(y))
                            .append("), outside its ")
                            .append(std::to_string(width()))
                            .append(" x ")
                            .append(std::to_string(height()))
                            .append(" texels"));
        return -1;
    }
    return y * width() + x;
}

const std::vector<Color32>& Texture2D::pixels() const {
    DecodeOnce();
    return mPixels;
}

void Texture2D::DecodeOnce() const {
    if (mReadable || mDecoded) return;
    // Set before the work, so a failure is not retried or logged again on later reads.
    mDecoded = true;
    if (width() == 0 || height() == 0) return;  // bytes that were no image, logged at load
    if (static_cast<long long>(width()) * height() > kMaxDecodedPixels) {
        Debug::LogError(std::string("texture ").append(name()).append(": ").append(std::to_string(width())).append(" x ")
                            .append(std::to_string(height())).append(" pixels are more than a picture may decode to"));
        return;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so each row is w * 4 bytes, as the copy
    // below expects.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(mBytes.data()), static_cast<int>(mBytes.size()),
                                             &w, &h, &channels, 4);
    // On failure mPixels stays empty, which IndexOf reports as a texture without texels. A size
    // unlike the header's is refused because indices are computed from width() and height().
    if (decoded == nullptr || w != width() || h != height()) {
        Debug::LogError(std::string("texture ").append(name()).append(": its bytes do not decode: ").append(
            decoded == nullptr ? stbi_failure_reason() : "the picture's size differs from its header's"));
        stbi_image_free(decoded);
        return;
    }
    // The decoder gives rows from the top; texels count rows from the bottom.
    mPixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // With h = 3, decoded row 0 (the top) lands in texel row 2, and row 2 in texel row 0.
    for (int row = 0; row < h; ++row)
        std::memcpy(mPixels.data() + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w),
                    decoded + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4, static_cast<std::size_t>(w) * 4);
    stbi_image_free(decoded);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    const int index = IndexOf(x, y, "SetPixel", true);
    if (index >= 0) mPixels[static_cast<std::size_t>(index)] = Color32::From(color);
}

Color Texture2D::GetPixel(int x, int y) const {
    const int index = IndexOf(x, y, "GetPixel", false);
    // IndexOf has already run the lazy decode, so mPixels can be indexed directly.
    return index >= 0 ? mPixels[static_cast<std::size_t>(index)].ToColor() : kBlank.ToColor();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    const auto target = RenderTexture::active();
    const int sourceWidth = target ? target->width() : Screen::width();
    const int sourceHeight = target ? target->height() : Screen::height();
    // The size loses its fraction, so a width of 10.9 covers 10 texels.
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    const bool insideSource = source.x >= 0 && source.y >= 0 && source.x + w <= sourceWidth && source.y + h <= sourceHeight;
    const bool insideThis = destX >= 0 && destY >= 0 && destX + w <= width() && destY + h <= height();
    // The whole rectangle is judged before any texel is written, so a bad one changes nothing.
    // Touching the edge is allowed: x = 90 with w = 10 fits a source 100 wide.
    if (w < 0 || h < 0 || !insideSource || !insideThis) {
        Debug::LogError(std::string("texture ").append(name()).append(
            ": ReadPixels rectangle reaches outside the source or the texture, nothing read"));
        return;
    }
    for (int y = destY; y < destY + h; ++y) {
        for (int x = destX; x < destX + w; ++x) {
            const int index = IndexOf(x, y, "ReadPixels", true);
            // The rectangle is inside by now, so this stops a read into a loaded texture at its
            // first texel, with one log line instead of one per texel.
            if (index < 0) return;
            mPixels[static_cast<std::size_t>(index)] = kBlank;
        }
    }
}

}  // namespace engine

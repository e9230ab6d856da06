#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <string_view>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

std::pair<int, int> ImageSize(const std::string& name, const std::string& bytes) {
    int width = 0, height = 0, channels = 0;
    if (!bytes.empty() && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return {width, height};
    }
    if (!bytes.empty()) Debug::LogError("texture " + name + ": not a readable image: " + stbi_failure_reason());
    return {0, 0};
}

// The decoder grows its buffer to each PNG chunk's declared length before it reads the chunk: a
// length past the bytes present would have it ask for up to 2 GiB. Whether every chunk up to
// "IEND" lies within the bytes; true for what is no PNG.
bool PngChunksFit(const std::string& bytes) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.compare(0, kSignature.size(), kSignature) != 0) return true;
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= 12) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::uint64_t length = (std::uint64_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (length > bytes.size() - at - 12) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

Texture2D::Texture2D(std::string name, std::string bytes) : Texture2D(name, bytes, ImageSize(name, bytes)) {}

Texture2D::Texture2D(std::string name, std::string bytes, std::pair<int, int> size)
    : Texture(std::move(name), Kind, size.first, size.second), mBytes(std::move(bytes)) {}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, std::string bytes) {
    if (bytes.empty()) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
    if (!PngChunksFit(bytes)) {
        Debug::LogError("texture " + name + ": a PNG chunk runs past the bytes");
        return nullptr;
    }
    if (static_cast<long long>(width) * height > kMaxDecodedPixels) {
        Debug::LogError("texture " + name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels are more than a picture may decode to");
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (pixels == nullptr) return nullptr;
    stbi_image_free(pixels);
    return std::shared_ptr<Texture2D>(new Texture2D(std::move(name), std::move(bytes), {width, height}));
}

Texture2D::Texture2D(std::string name, int width, int height) : Texture(std::move(name), Kind, width, height) {}

}  // namespace engine

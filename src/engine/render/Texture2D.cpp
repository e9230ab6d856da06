#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>

#include "engine/render/PictureChecks.h"
#include "engine/runtime/Debug.h"

namespace engine {
namespace {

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
    if (!Checked(name, bytes)) return {0, 0};
    if (!bytes.empty() && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return {width, height};
    }
    if (!bytes.empty()) Debug::LogError("texture " + name + ": not a readable image: " + stbi_failure_reason());
    return {0, 0};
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
    if (!Checked(name, bytes) || !stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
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

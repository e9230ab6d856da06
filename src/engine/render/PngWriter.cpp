// The one translation unit that compiles stb_image_write, for PNG only.
#include "engine/render/PngWriter.h"

#include <fstream>
#include <string>

#include "engine/runtime/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        Debug::LogError(std::string("PNG ").append(path.string()).append(": no pixels of that size to write"));
        return false;
    }
    std::vector<std::uint8_t> encoded;
    if (stbi_write_png_to_func(Append, &encoded, width, height, 3, rgb.data(), width * 3) == 0) {
        Debug::LogError(std::string("PNG ").append(path.string()).append(": encoding failed"));
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (!out) {
        Debug::LogError(std::string("PNG ").append(path.string()).append(": cannot write the file"));
        return false;
    }
    return true;
}

}  // namespace engine

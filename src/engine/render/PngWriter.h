#pragma once
// Writes 8-bit RGB pixels (rows from the top, three bytes a pixel) as a PNG file. The file is
// replaced whole; a failure to encode or write is logged and answers false. Any thread.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine

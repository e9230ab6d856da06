#pragma once
// Writes 8-bit pixels (rows from the top, three bytes a pixel for RGB, four for RGBA) as a PNG
// file. The file is replaced whole: the picture is written beside it under a temporary name and
// renamed over it, so a reader never sees half a file and a failed write leaves the old one. A
// failure to encode or write is logged and answers false. Any thread.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

enum class PngChannels { Rgb = 3, Rgba = 4 };

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              PngChannels channels = PngChannels::Rgb);

}  // namespace engine

/*
 * Hands WritePng a zeroed buffer of the screen's size and returns its result.
 */
#include "engine/render/ScreenCapture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/runtime/Screen.h"

namespace engine {

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    const int width = Screen::width();
    const int height = Screen::height();
    // Three bytes a pixel; the casts make the product a size_t, not an int.
    const std::vector<std::uint8_t> black(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    return WritePng(path, width, height, black);
}

}  // namespace engine

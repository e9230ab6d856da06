#pragma once
// Captures the screen into a PNG file at the screen's size. A headless player draws no pixels,
// so the picture is opaque black; what matters is the file, its size and its format. Main
// thread only.
#include <filesystem>

namespace engine {

class ScreenCapture {
public:
    // False, with the failure logged, when the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine

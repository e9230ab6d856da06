/*
 * Checks the pixel count, encodes the picture in memory with libpng, writes the bytes to a
 * temporary file and renames that over the target. The target is touched only by the final rename,
 * so each earlier failure can return after removing at most the temporary file. Failures are
 * reported through Fail, which logs the reason with the target's path.
 */
#include "engine/render/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

bool Fail(const std::filesystem::path& path, const std::string& reason) {
    Debug::LogError(std::string("PNG ").append(path.string()).append(": ").append(reason));
    return false;
}

// The PNG bytes of the picture, or an empty vector with libpng's message in `error`.
std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& pixels, PngChannels channels,
                                 std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == PngChannels::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The enum's value is also the bytes per pixel, so a row of 10 RGB pixels is 30 bytes.
    const auto stride = static_cast<png_int_32>(width * static_cast<int>(channels));
    // The first call only measures; the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr) == 0) {
        error = image.message;
        return {};
    }
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), stride, nullptr) == 0) {
        error = image.message;
        return {};
    }
    // The second call has set size to the number of bytes it wrote.
    encoded.resize(size);
    return encoded;
}

// A name beside the target that no other writer in this or another process picks at the same time.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    // The process id keeps processes apart and the atomic counter keeps threads apart: shot.png in
    // process 812 becomes shot.png.812.0.tmp, then shot.png.812.1.tmp.
    static std::atomic<unsigned> counter{0};
    auto name = path.filename().string();
    name.append(".").append(std::to_string(getpid())).append(".").append(std::to_string(counter++)).append(".tmp");
    // Staying in the target's directory keeps both names on one file system, which a rename needs.
    return path.parent_path() / name;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              PngChannels channels) {
    const auto perPixel = static_cast<std::size_t>(channels);
    // libpng is given no buffer length, so a short buffer would be read past its end. The signs
    // are checked first because the casts would turn negatives into huge values. A 2 by 2 RGB
    // picture needs exactly 12 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * perPixel) {
        return Fail(path, "no pixels of that size to write");
    }
    std::string error;
    const auto encoded = Encode(width, height, pixels, channels, error);
    if (encoded.empty()) return Fail(path, std::string("encoding failed: ").append(error));

    const auto temporary = TemporaryBeside(path);
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
        // Closing flushes the last buffered bytes, so a full disk may show only here; the stream
        // is tested after it.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ignored);
            return Fail(path, "cannot write the file");
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::filesystem::remove(temporary, ignored);
        return Fail(path, std::string("cannot replace the file: ").append(renamed.message()));
    }
    return true;
}

}  // namespace engine

// PNG files written from RGB and RGBA pixels given rows from the top, read back by an independent
// decoder; a file replaced whole; and failures that answer false, log and leave the folder as it was.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

// Writes small pictures with WritePng into a temporary folder and checks them from outside,
// through stb_image's decoder, the folder's listing and the raw bytes of a file. Read, Entries and
// Bytes are the probes: each takes a path and returns a plain value, so a test compares whole
// results in one expectation. The tests go from pixels and channel counts, over a second write to
// the same path, to refused writes. The last one needs its good file written and its bytes taken
// before any refused write runs.
struct Decoded {
    int width = 0;
    int height = 0;
    int channels = 0;  // as stored in the file
    std::vector<std::uint8_t> pixels;
};

// The decoder converts to the wanted count of channels, while the channels field still tells what
// the file holds. A file it can't decode comes back with empty pixels.
Decoded Read(const std::filesystem::path& path, int wanted) {
    Decoded decoded;
    stbi_uc* data = stbi_load(path.c_str(), &decoded.width, &decoded.height, &decoded.channels, wanted);
    if (data == nullptr) return decoded;
    // The buffer's size follows the wanted count, not the stored one: 3x2 read as RGB is 18 bytes.
    // The copy must be made before the buffer is freed.
    decoded.pixels.assign(data, data + static_cast<std::size_t>(decoded.width) * decoded.height * wanted);
    stbi_image_free(data);
    return decoded;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// Binary mode keeps line-ending translation out of the comparison; a file that can't be opened
// reads as an empty string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PictureCase {
    const char* name;
    PngChannels channels;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;  // rows from the top
};

TEST(PngWriterTest, PicturesReadBackWithTheirPixelsRowsFromTheTop) {
    const std::vector<PictureCase> cases = {
        {"rgb 3x2", PngChannels::Rgb, 3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128}},
        {"rgba 2x2 with four alphas",
         PngChannels::Rgba,
         2,
         2,
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
        {"rgba 1x3 column", PngChannels::Rgba, 1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "picture.png";
        ASSERT_TRUE(WritePng(path, c.width, c.height, c.pixels, c.channels));
        // The enumerator's value doubles as the bytes per pixel, so Rgb must stay 3 and Rgba 4 for
        // this check to hold.
        const int perPixel = static_cast<int>(c.channels);
        const auto decoded = Read(path, perPixel);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.channels, perPixel) << "an alpha channel is kept in the file, and RGB stores none";
        EXPECT_EQ(decoded.pixels, c.pixels);
    }
}

TEST(PngWriterTest, ASecondPictureReplacesTheFileWholeAndLeavesNoTemporaryBeside) {
    TempDir dir;
    const auto path = dir.path() / "shot.png";
    std::vector<std::uint8_t> large(64 * 64 * 3);
    // The factor is odd, so the bytes run through all 256 values before they repeat: 0, 37, 74 and
    // so on, 12288 bytes against the 4 of the next picture.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 37);
    ASSERT_TRUE(WritePng(path, 64, 64, large));
    const std::vector<std::uint8_t> small = {9, 8, 7, 6};
    ASSERT_TRUE(WritePng(path, 1, 1, small, PngChannels::Rgba));

    const auto decoded = Read(path, 4);
    EXPECT_EQ(decoded.width, 1);
    EXPECT_EQ(decoded.height, 1);
    EXPECT_EQ(decoded.pixels, small) << "no bytes of the larger picture before it remain";
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(PngWriterTest, FailuresAnswerFalseLogAndLeaveTheFolderAsItWas) {
    TempDir dir;
    const auto existing = dir.path() / "kept.png";
    ASSERT_TRUE(WritePng(existing, 1, 1, {1, 2, 3}));
    const auto before = Bytes(existing);

    struct FailureCase {
        const char* name;
        std::filesystem::path path;
        int width;
        int height;
        std::vector<std::uint8_t> pixels;
        PngChannels channels;
    };
    // Three cases aim at the kept file, so a write that began before its checks would show there.
    // One RGBA pixel needs 4 bytes and 2x2 RGB needs 12, where 3 are given; with no width the
    // empty pixels do match the size, so only the width itself is wrong.
    const std::vector<FailureCase> cases = {
        {"a folder that does not exist", dir.path() / "missing" / "out.png", 1, 1, {1, 2, 3}, PngChannels::Rgb},
        {"RGB bytes given as RGBA", existing, 1, 1, {1, 2, 3}, PngChannels::Rgba},
        {"fewer bytes than the size", existing, 2, 2, {1, 2, 3}, PngChannels::Rgb},
        {"no width", existing, 0, 1, {}, PngChannels::Rgb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case ties the one expected error to that case's call.
        LogRecorder log;
        EXPECT_FALSE(WritePng(c.path, c.width, c.height, c.pixels, c.channels));
        const auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.path.string()), std::string::npos) << errors[0];
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"kept.png"}) << "nothing created, nothing removed";
        EXPECT_EQ(Bytes(existing), before);
    }
}

}  // namespace
}  // namespace engine::testing

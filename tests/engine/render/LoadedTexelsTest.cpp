// Texels of textures loaded from a bundle's image bytes: decoded on the first read, rows from the
// lower-left corner, read-only, and bytes that do not decode logged once without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

std::size_t Mentions(const LogRecorder& log, const std::string& part) {
    const auto texts = log.AllTexts();
    return static_cast<std::size_t>(
        std::count_if(texts.begin(), texts.end(), [&part](const std::string& t) { return t.find(part) != std::string::npos; }));
}

class LoadedTexelsTest : public ::testing::Test {
protected:
    // The PNG bytes of an RGB picture given rows from the top, as the engine's writer makes them.
    std::string Png(int width, int height, const std::vector<std::uint8_t>& rgb) {
        const auto path = mDir.path() / "picture.png";
        EXPECT_TRUE(WritePng(path, width, height, rgb));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Each entry loaded from a bundle file, as content loads textures.
    std::shared_ptr<AssetBundle> Bundle(const std::vector<std::pair<std::string, std::string>>& pictures) {
        std::vector<BundleSource> entries;
        for (const auto& [name, bytes] : pictures) entries.push_back({name, AssetKind::Texture, bytes});
        const auto path = mDir.path() / "pictures.k";
        std::ofstream(path, std::ios::binary) << BundleFormat::Write(entries);
        return AssetBundle::LoadFromFile(path.string());
    }

    TempDir mDir;
};

TEST_F(LoadedTexelsTest, APngFromABundleReadsBackItsTexelsFromTheLowerLeft) {
    // Rows from the top: red, green, blue / white, black, grey.
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    const auto bundle = Bundle({{"tiles.png", Png(3, 2, rgb)}});
    ASSERT_TRUE(bundle);
    const auto texture = bundle->LoadAsset<Texture2D>("tiles.png");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    const std::vector<Color32> expected = {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255},
                                           {255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255}};
    EXPECT_EQ(texture->pixels(), expected) << "the picture's bottom row is texel row 0, four bytes a texel";
    EXPECT_EQ(texture->GetPixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture->GetPixel(2, 0), Color32::From({128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}).ToColor());

    LogRecorder log;
    texture->SetPixel(0, 1, {0, 0, 1, 1});
    EXPECT_EQ(Mentions(log, "texture tiles.png: SetPixel on a texture loaded from image bytes"), 1u);
    EXPECT_EQ(texture->GetPixel(0, 1), (Color{1, 0, 0, 1})) << "loaded texels are read-only";
    EXPECT_EQ(texture->GetPixel(3, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Mentions(log, "GetPixel at (3, 0), outside its 3 x 2 texels"), 1u);
}

TEST_F(LoadedTexelsTest, BytesThatDoNotDecodeAreLoggedOnTheFirstReadOnlyAndGiveNoTexels) {
    const std::string whole = Png(4, 4, std::vector<std::uint8_t>(48, 200));
    // The header's chunk alone (signature 8 bytes, IHDR 25): the size reads, the picture does not.
    const std::string cut = whole.substr(0, 33);
    // A header that declares 9000 x 9000 pixels over a picture of 16.
    std::string huge = whole;
    for (const int at : {16, 20}) {
        huge[static_cast<std::size_t>(at)] = 0;
        huge[static_cast<std::size_t>(at) + 1] = 0;
        huge[static_cast<std::size_t>(at) + 2] = static_cast<char>(9000 >> 8);
        huge[static_cast<std::size_t>(at) + 3] = static_cast<char>(9000 & 0xFF);
    }
    LogRecorder loading;
    const auto bundle = Bundle({{"cut.png", cut}, {"huge.png", huge}, {"noise.png", "not a picture"}});
    ASSERT_TRUE(bundle);
    const auto cutTexture = bundle->LoadAsset<Texture2D>("cut.png");
    const auto hugeTexture = bundle->LoadAsset<Texture2D>("huge.png");
    ASSERT_TRUE(cutTexture);
    ASSERT_TRUE(hugeTexture);
    EXPECT_EQ(loading.Count(LogType::Error), 0u) << "nothing decodes at load";
    EXPECT_EQ(cutTexture->width(), 4);
    EXPECT_EQ(hugeTexture->width(), 9000);

    const struct {
        std::shared_ptr<Texture2D> texture;
        const char* error;
    } cases[] = {{cutTexture, "texture cut.png: its bytes do not decode"},
                 {hugeTexture, "texture huge.png: 9000 x 9000 pixels are more than a picture may decode to"},
                 {bundle->LoadAsset<Texture2D>("noise.png"), "texture noise.png: GetPixel on a texture without texels"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.texture) << c.error;
        LogRecorder log;
        EXPECT_TRUE(c.texture->pixels().empty()) << c.error;
        EXPECT_TRUE(c.texture->pixels().empty()) << c.error;
        EXPECT_EQ(c.texture->GetPixel(0, 0), (Color{0, 0, 0, 0})) << c.error;
        EXPECT_EQ(Mentions(log, c.error), 1u) << c.error;
    }
}

}  // namespace
}  // namespace engine::testing

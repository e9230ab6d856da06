// Textures, sprites, materials and shaders as the recorded renderer keeps them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

// Looks for a part of a message in all recorded texts, so a test can pin down the words that
// matter without the whole line.
bool Logged(const LogRecorder& log, const std::string& part) {
    const auto texts = log.AllTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [&part](const std::string& t) { return t.find(part) != std::string::npos; });
}

// Takes ints because values such as 0x89 would be a narrowing error in a list of signed chars.
// Appending one at a time also keeps zero bytes, at which a plain C string would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

TEST(TextureTest, SizesComeFromPngAndJpegHeaders) {
    // Signature and header chunk of a 300 x 2 image.
    const std::string png = Bytes({0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                   0,    0x01, 0x2C, 0,   0,    0,    2,    8,    6, 0, 0, 0,  0,   0,   0,   0});
    // Start of image and a baseline frame header of a 64 x 40 image with three components.
    const std::string jpeg =
        Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 40, 0, 64, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    // The width bytes 00 00 01 2C are big-endian: 256 + 44 = 300. No pixel data follows, so the
    // constructor gets the size from the header without decoding.
    const Texture2D fromPng("a.png", png);
    EXPECT_EQ(fromPng.width(), 300);
    EXPECT_EQ(fromPng.height(), 2);
    const Texture2D fromJpeg("a.jpg", jpeg);
    // A JPEG frame header stores the height before the width, so 0, 40, 0, 64 means 64 wide and 40
    // high.
    EXPECT_EQ(fromJpeg.width(), 64);
    EXPECT_EQ(fromJpeg.height(), 40);
    LogRecorder log;
    // A texture that cannot be read still constructs. It reports the error and has width 0.
    const Texture2D broken("b.png", "not an image");
    EXPECT_EQ(broken.width(), 0);
    EXPECT_TRUE(Logged(log, "texture b.png: not a readable image"));
}

// A PNG chunk: length, tag, body and the CRC of tag and body.
std::string PngChunk(const std::string& tag, const std::string& body) {
    std::string chunk;
    // PNG numbers are big-endian, so the highest byte goes first: a 13-byte body gives 0, 0, 0,
    // 13. The length counts the body alone, without tag or CRC.
    for (const std::uint32_t value : {static_cast<std::uint32_t>(body.size())})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>((value >> shift) & 0xFF));
    // The CRC leaves out the length field, which is why changing a length later does not disturb
    // the checksum's input.
    const std::string covered = tag + body;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(covered.data()), static_cast<uInt>(covered.size())));
    chunk += covered;
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>((crc >> shift) & 0xFF));
    return chunk;
}

// A grey PNG whose header declares width x height; `rows` of its pixel rows are really there.
std::string GreyPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    std::string header;
    for (const std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>((value >> shift) & 0xFF));
    header += Bytes({8, 0, 0, 0, 0});  // 8 bits, grey, deflate, no filter choice, not interlaced
    // One filter byte precedes the pixels of a row, so a 3 x 2 picture has 2 * (3 + 1) = 8 bytes.
    // With fewer rows than the header declares, the chunks and checksums are still valid but the
    // picture is cut short.
    const std::string raw(static_cast<std::size_t>(rows) * (width + 1), '\0');  // each row: filter 0, black
    // compressBound gives the worst case to allocate. compress then stores the real size in the
    // same variable, and the string is cut to it so that no padding ends up in the IDAT chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    return Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) + PngChunk("IHDR", header) +
           PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

TEST(TextureTest, DecodeTakesWholePicturesAndRefusesHugeOnesFromTheirHeader) {
    const auto small = Texture2D::Decode("small.png", GreyPng(3, 2, 2));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 3);
    EXPECT_EQ(small->height(), 2);
    // One of the two declared rows is present, so reading the size would work but a full decode
    // must fail.
    EXPECT_FALSE(Texture2D::Decode("cut.png", GreyPng(3, 2, 1))) << "a header alone is not enough";
    EXPECT_FALSE(Texture2D::Decode("empty.png", ""));

    // Past the limit by one row, a few hundred bytes: refused before its pixels are asked for.
    LogRecorder log;
    // 8192 x 8193 is 67,117,056 pixels, one row of 8192 more than the 67,108,864 that are still
    // allowed.
    EXPECT_FALSE(Texture2D::Decode("huge.png", GreyPng(8192, 8193, 1)));
    EXPECT_TRUE(Logged(log, "texture huge.png: 8192 x 8193 pixels are more than a picture may decode to"));
    EXPECT_FALSE(Texture2D::Decode("wide.png", GreyPng(20000, 16000, 1)));
    // The recorder was created after the cut and empty pictures, so the count covers the two
    // oversized ones, with one error each.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // A chunk that declares more bytes than follow: refused before the decoder sizes a buffer by it.
    std::string overlong = GreyPng(2, 2, 2);
    // find gives the position of the tag, and the chunk's length is the four bytes before it.
    const std::size_t idat = overlong.find("IDAT") - 4;
    // 0x7FFFFFF0 is about two billion and still positive as a signed 32-bit number, so it has to
    // be caught by comparing it with the bytes that are left, not by its sign.
    overlong.replace(idat, 4, Bytes({0x7F, 0xFF, 0xFF, 0xF0}));
    EXPECT_FALSE(Texture2D::Decode("overlong.png", overlong));
    EXPECT_TRUE(Logged(log, "texture overlong.png: a PNG chunk runs past the bytes"));
    // At the limit a picture still decodes (its rows are all present and all alike).
    EXPECT_TRUE(Texture2D::Decode("edge.png", GreyPng(8192, 8192, 8192)));
}

// A JPEG of one Huffman table with `codes` codes (as the last two counts say) and its symbols.
std::string JpegWithTable(int codes) {
    std::string table = Bytes({0x00});  // a DC table, id 0
    table += std::string(14, '\0');
    // A count is a single byte, so the total is split over the last two of the 16 code lengths:
    // 257 becomes 2 and 255. This works for totals from 255 to 510.
    table += static_cast<char>(codes - 255);
    table += static_cast<char>(255);
    // One symbol byte for each code, so the segment is consistent in itself and the number of
    // codes is what gets tested.
    table += std::string(static_cast<std::size_t>(codes), '\x01');
    // A JPEG segment length includes its own two bytes. For 257 codes the table has 1 + 16 + 257 =
    // 274 bytes, so the length is 276, written as 0x01 and 0x14.
    const std::size_t length = table.size() + 2;
    return Bytes({0xFF, 0xFF, 0xD8, 0xFF, 0xC4, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)}) +
           table + Bytes({0xFF, 0xD9});
}

TEST(TextureTest, JpegTablesOfMoreCodesThanTheyHoldNeverReachTheDecoder) {
    LogRecorder log;
    // 257 is one past the limit. This goes through the constructor, which reads the size, and the
    // next call goes through Decode; both must refuse the table with the same message.
    const Texture2D sized("bad.jpg", JpegWithTable(257));
    EXPECT_EQ(sized.width(), 0);
    EXPECT_FALSE(Texture2D::Decode("bad.jpg", JpegWithTable(300)));
    const auto texts = log.AllTexts();
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& text : texts) EXPECT_EQ(text, "texture bad.jpg: a JPEG Huffman table declares more than 256 codes");
    // A full table passes the check; with no frame it is then no readable image.
    LogRecorder full;
    // 256 codes are still allowed, so the failure must carry the general message and not the one
    // about the table.
    EXPECT_EQ(Texture2D("full.jpg", JpegWithTable(256)).width(), 0);
    EXPECT_TRUE(Logged(full, "texture full.jpg: not a readable image"));
}

TEST(SpriteTest, JsonGivesRectanglePivotAndBorderAndTheTextureGivesUvs) {
    Sprite sprite("icon.sprite",
                  R"({"texture": "atlas.png", "rect": [64, 32, 128, 64], "pivot": [0.25, 1],
                      "pixelsPerUnit": 50, "border": [4, 5, 6, 7]})");
    EXPECT_EQ(sprite.textureName(), "atlas.png");
    // The description gives the pivot as a fraction of the rectangle, while the sprite reports
    // pixels: 0.25 * 128 = 32 and 1 * 64 = 64.
    EXPECT_EQ(sprite.pivot(), (Vector2{32, 64}));
    EXPECT_EQ(sprite.pixelsPerUnit(), 50);
    EXPECT_EQ(sprite.border(), (Vector4{4, 5, 6, 7}));
    sprite.SetTexture(std::make_shared<Texture2D>("atlas.png", 256, 128));
    // The rectangle is divided by the texture's size: 64 / 256 and 32 / 128 give 0.25, and 128 /
    // 256 and 64 / 128 give 0.5. That is why a texture has to be set first.
    EXPECT_EQ(sprite.uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));

    Sprite whole("whole.sprite", R"({"texture": "atlas.png"})");
    whole.SetTexture(std::make_shared<Texture2D>("atlas.png", 256, 128));
    // Without a "rect" in the description the sprite covers the whole texture, whose size it
    // learns from SetTexture.
    EXPECT_EQ(whole.rect(), (Rect{0, 0, 256, 128}));

    LogRecorder log;
    const Sprite broken("broken.sprite", "{");
    EXPECT_TRUE(Logged(log, "sprite broken.sprite: not a sprite description"));
}

class ShaderTest : public ::testing::Test {
protected:
    // Registered shaders are kept in a registry shared by the tests, so it is reset to keep names
    // from one test out of the next.
    void TearDown() override { Shader::ResetRegistry(); }
};

TEST_F(ShaderTest, FindKnowsTheBuiltInRegisteredAndLiveLoadedShadersOnly) {
    ASSERT_NE(Shader::Find("UI/Default"), nullptr);
    // An unknown name gives null and is not created by the lookup; RegisterNamed on the next line
    // is what makes it known.
    EXPECT_EQ(Shader::Find("Vornek/UI/OutlineExShader"), nullptr);
    const auto registered = Shader::RegisterNamed("Vornek/UI/OutlineExShader");
    EXPECT_EQ(Shader::Find("Vornek/UI/OutlineExShader"), registered);

    auto loaded = std::make_shared<Shader>("blur.shader", R"({"name": "UI/Blur"})");
    Shader::Register(loaded);
    EXPECT_EQ(Shader::Find("UI/Blur"), loaded);
    // The test still holds the pointer here, so it is Destroy, not the end of the object's life,
    // that hides the shader from Find.
    loaded->Destroy();
    EXPECT_EQ(Shader::Find("UI/Blur"), nullptr);
    // The text is no JSON and gives no name, so the shader goes by its file name without the
    // ".shader" ending.
    const auto plain = std::make_shared<Shader>("Custom/Plain.shader", "not json");
    Shader::Register(plain);
    EXPECT_EQ(Shader::Find("Custom/Plain"), plain);
    // Gives up the test's own reference too; the lookup must still answer null and not fail on the
    // name that was registered.
    loaded.reset();
    EXPECT_EQ(Shader::Find("UI/Blur"), nullptr);
}

TEST_F(ShaderTest, MaterialsReadTheirDescriptionAndCopiesAreIndependent) {
    Material material("m.mat", R"({"shader": "UI/Default", "floats": {"_Stencil": 2},
                                   "colors": {"_Color": [1, 0, 0, 0.5]}, "keywords": ["CLIP_RECT"]})");
    EXPECT_EQ(material.shader(), Shader::Find("UI/Default"));
    // The value is listed under "floats" but can be read as an int as well.
    EXPECT_EQ(material.GetInt("_Stencil"), 2);
    EXPECT_EQ(material.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(material.IsKeywordEnabled("CLIP_RECT"));

    // The copy starts with the same values and keywords. Changing a float and a keyword on it must
    // not show in the original, which would happen if they shared their tables.
    const auto copy = Material::CopyOf(material);
    copy->SetFloat("_Stencil", 5);
    copy->DisableKeyword("CLIP_RECT");
    EXPECT_EQ(material.GetInt("_Stencil"), 2);
    EXPECT_TRUE(material.IsKeywordEnabled("CLIP_RECT"));
    EXPECT_TRUE(copy->HasProperty("_Color"));
    EXPECT_FALSE(copy->HasProperty("_Other"));

    LogRecorder log;
    // A missing shader does not stop the material from being built; it is left with a null shader,
    // so users of shader() have to expect that.
    const Material orphan("o.mat", R"({"shader": "Missing/Shader"})");
    EXPECT_EQ(orphan.shader(), nullptr);
    EXPECT_TRUE(Logged(log, "material o.mat: shader Missing/Shader not found"));
}

TEST(MeshAssetTest, BundleMeshesReadTheirGeometryAndBrokenOnesAreMissing) {
    TempDir dir;
    const auto path = dir.path() / "char.k";
    // The stream is a temporary that closes at the end of this statement, so the bundle is fully
    // on disk before it is loaded below.
    std::ofstream(path, std::ios::binary) << BundleFormat::Write(
        {{"body_AutoLOD1.mesh", AssetKindOfFile("body_AutoLOD1.mesh"),
          R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 2, 0]], "triangles": [0, 2, 1], "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1]]})"},
         {"bare.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]]})"},
         {"flat.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0]]})"},
         {"list.mesh", AssetKind::Mesh, "[1, 2]"},
         {"whole.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": [0.0, 0, 0]})"},
         // An index or coordinate that converts to nothing in range is refused, never cast.
         {"huge_index.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": [7.7e73, 0, 0]})"},
         {"long_index.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": [4294967296, 0, 0]})"},
         {"half_index.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": [0.5, 0, 0]})"},
         {"one_index.mesh", AssetKind::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": 0})"},
         {"far.mesh", AssetKind::Mesh, R"({"vertices": [[1e39, 0, 0]]})"}});
    auto bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(bundle);
    const auto mesh = bundle->LoadAsset<Mesh>("body_AutoLOD1.mesh");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "body_AutoLOD1.mesh") << "the name carries the level-of-detail mark the material states look for";
    EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh->normals().size(), 3u);
    const auto bare = bundle->LoadAsset<Mesh>("bare.mesh");
    ASSERT_TRUE(bare);
    // Triangles and normals are optional: a mesh with vertices alone loads, and the missing lists
    // are empty.
    EXPECT_TRUE(bare->triangles().empty());
    EXPECT_TRUE(bare->normals().empty());
    LogRecorder log;
    // A vertex with two coordinates and a description that is a list, not an object, both give a
    // null mesh and one error each.
    EXPECT_FALSE(bundle->LoadAsset<Mesh>("flat.mesh"));
    EXPECT_FALSE(bundle->LoadAsset<Mesh>("list.mesh"));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    const auto whole = bundle->LoadAsset<Mesh>("whole.mesh");
    ASSERT_TRUE(whole);
    // The index 0.0 is accepted because its value is whole; how the number is written does not
    // matter.
    EXPECT_EQ(whole->triangles(), (std::vector<int>{0, 0, 0}));
    // The index 4294967296 is 2 to the power of 32, which would become 0, a valid index, if it
    // were cut to 32 bits. The coordinate 1e39 is above float's largest value of about 3.4e38 and
    // would turn into infinity.
    const struct {
        const char* name;
        const char* error;
    } refused[] = {{"huge_index.mesh", "triangles needs a whole number within int's range, not 7.7e+73"},
                   {"long_index.mesh", "triangles needs a whole number within int's range, not 4294967296"},
                   {"half_index.mesh", "triangles needs a whole number within int's range, not 0.5"},
                   {"one_index.mesh", "triangles needs a list"},
                   {"far.mesh", "vertices needs a finite number within float's range"}};
    for (const auto& c : refused) {
        // A new recorder for every case, so that a message from an earlier mesh cannot satisfy the
        // check.
        LogRecorder caseLog;
        EXPECT_FALSE(bundle->LoadAsset<Mesh>(c.name)) << c.name;
        EXPECT_TRUE(Logged(caseLog, c.error)) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing

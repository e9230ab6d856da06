// Run-time textures' CPU texels (set, get, their byte depth, refusals outside the texture or on a
// texture made from image bytes), reading the active render target into them, and a skinned
// renderer's baked pose.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// The active render target is static and outlasts a test, so tear-down clears it before the scene
// goes.
class CpuTexelsTest : public testing::SceneFixture {
protected:
    void TearDown() override {
        RenderTexture::SetActive(nullptr);
        SceneFixture::TearDown();
    }
    // Fills through SetPixel, so the texture must be readable. Tests use a white fill because
    // untouched texels are otherwise zero and a blanked texel would look the same.
    static void Fill(Texture2D& texture, const Color& color) {
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, color);
        }
    }
};

TEST_F(CpuTexelsTest, ARunTimeTextureKeepsItsDescriptionAndStartsBlank) {
    Texture2D texture("noise", 4, 2, TextureFormat::ARGB32, false);
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.format(), TextureFormat::ARGB32);
    EXPECT_FALSE(texture.mipChain());
    EXPECT_TRUE(texture.isReadable());
    // Texel (3, 1) is the last one of a 4 by 2 texture, so this also shows that both maximum
    // indices are in range. Blank means zero alpha as well as black.
    EXPECT_EQ(texture.GetPixel(3, 1), (Color{0, 0, 0, 0}));
    texture.SetFilterMode(FilterMode::Point);
    texture.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture.filterMode(), FilterMode::Point);
    EXPECT_EQ(texture.wrapMode(), TextureWrapMode::Clamp);
    EXPECT_TRUE(Texture2D("plain", 2, 2).mipChain()) << "mipmaps unless asked otherwise";
}

TEST_F(CpuTexelsTest, TexelsAreAddressedFromTheLowerLeftAndHeldInBytes) {
    // Width and height differ so that swapped coordinates show: (2, 0) exists here, while (0, 2)
    // would be outside.
    Texture2D texture("t", 3, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(2, 0, {0, 1, 0, 1});
    texture.SetPixel(0, 1, {0, 0, 1, 0.5f});
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.GetPixel(2, 0), (Color{0, 1, 0, 1}));
    // Half of 255 is 127.5, which no byte holds, so the value read back is not exactly 0.5. The
    // expectation takes the same trip through Color32.
    EXPECT_EQ(texture.GetPixel(0, 1), Color32::From({0, 0, 1, 0.5f}).ToColor()) << "eight bits a channel";
    EXPECT_EQ(texture.GetPixel(1, 0), (Color{0, 0, 0, 0})) << "neighbours untouched";
    // Clamping comes before the conversion to bytes: 2 becomes 1 and -1 becomes 0, instead of
    // wrapping to some other byte value.
    texture.SetPixel(1, 1, {2, -1, 0.25f, 1});
    EXPECT_EQ(texture.GetPixel(1, 1), Color32::From({1, 0, 0.25f, 1}).ToColor()) << "channels clamped";
}

TEST_F(CpuTexelsTest, TexelsOutsideTheTextureOrOffTheCpuAreRefusedWithAnError) {
    Texture2D texture("t", 2, 2);
    Fill(texture, {1, 1, 1, 1});
    // One step beyond each side of a 2 by 2 texture. Counted row by row, (2, 0) is index 2, which
    // is also texel (0, 1), so a check on the index alone would let it write into the next row.
    const struct {
        int x, y;
    } outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (const auto& at : outside) {
        // A recorder for each position keeps the counts apart: one error for the write and one for
        // the read.
        testing::LogRecorder log;
        texture.SetPixel(at.x, at.y, {1, 0, 0, 1});
        EXPECT_EQ(texture.GetPixel(at.x, at.y), (Color{0, 0, 0, 0}));
        EXPECT_EQ(log.Count(LogType::Error), 2u) << at.x << ", " << at.y;
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(texture.GetPixel(x, y), (Color{1, 1, 1, 1})) << "no stray write";
    }

    Texture2D fromBytes("icon.png", std::string());
    // Opened after the texture is made, so the count covers the two calls below. Reading texels
    // that are not readable answers zero, as reading outside does.
    testing::LogRecorder log;
    EXPECT_FALSE(fromBytes.isReadable());
    fromBytes.SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(fromBytes.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // Only the negative side is replaced, and it becomes 0 rather than its absolute value.
    EXPECT_EQ(Texture2D("negative", -3, 2).width(), 0) << "a size below 0 counts as 0";
}

TEST_F(CpuTexelsTest, ReadPixelsBlanksTheRectangleItReadsFromTheActiveTarget) {
    auto target = std::make_shared<RenderTexture>(4, 4, 0);
    RenderTexture::SetActive(target);
    EXPECT_EQ(RenderTexture::active(), target);
    Texture2D texture("copy", 4, 4);
    Fill(texture, {1, 1, 1, 1});
    // A 2 by 3 rectangle placed at (1, 1) covers x 1 to 2 and y 1 to 3, so 6 of the 16 texels turn
    // blank and the other 10 stay white.
    texture.ReadPixels({0, 0, 2, 3}, 1, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool read = x >= 1 && x < 3 && y >= 1 && y < 4;
            EXPECT_EQ(texture.GetPixel(x, y), (read ? Color{0, 0, 0, 0} : Color{1, 1, 1, 1})) << x << ", " << y;
        }
    }
    // Reading pixels changes the CPU texels without counting as an upload; that takes a separate
    // call to Apply.
    EXPECT_EQ(texture.applyCount(), 0);
    texture.Apply();
    EXPECT_EQ(texture.applyCount(), 1);
}

TEST_F(CpuTexelsTest, ReadPixelsReachingOutsideTheSourceOrTheTextureReadsNothing) {
    const auto target = std::make_shared<RenderTexture>(4, 4, 0);
    RenderTexture::SetActive(target);
    // Each row breaks one limit. The first two run past the 4 wide source (0 + 5 and 3 + 2) though
    // they would fit the 8 wide texture; the third fits the source but ends at 7 + 2 = 9 in the
    // texture; the last starts left of the source.
    const struct {
        Rect source;
        int destX, destY;
    } cases[] = {{{0, 0, 5, 1}, 0, 0}, {{3, 0, 2, 1}, 0, 0}, {{0, 0, 2, 2}, 7, 0}, {{-1, 0, 1, 1}, 0, 0}};
    for (const auto& c : cases) {
        Texture2D texture("copy", 8, 2);
        Fill(texture, {1, 1, 1, 1});
        testing::LogRecorder log;
        texture.ReadPixels(c.source, c.destX, c.destY);
        EXPECT_EQ(log.Count(LogType::Error), 1u) << c.source.x << " " << c.source.width << " to " << c.destX;
        EXPECT_EQ(texture.GetPixel(0, 0), (Color{1, 1, 1, 1}));
        // Texel (7, 0) is the part of the third row that would still fit. Its staying white shows
        // that a rectangle is refused whole, not clipped.
        EXPECT_EQ(texture.GetPixel(7, 0), (Color{1, 1, 1, 1}));
    }
}

TEST_F(CpuTexelsTest, TheActiveTargetIsHeldWeakly) {
    auto target = std::make_shared<RenderTexture>(2, 2, 0);
    RenderTexture::SetActive(target);
    // This was the last owning pointer, so the texture is freed here even though it was made
    // active.
    target.reset();
    EXPECT_EQ(RenderTexture::active(), nullptr) << "a target its holders freed is active no more";
}

TEST_F(CpuTexelsTest, BakeMeshWritesTheSharedMeshAsPlainGeometry) {
    auto shared = std::make_shared<Mesh>("body");
    // The vertices reach 1, 2 and 3 along the three axes, one vertex for each, so the expected
    // upper bound can be read straight off them.
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}});
    shared->SetSubMeshCount(2);
    shared->SetTriangles({0, 1, 2}, 0);
    shared->SetTriangles({0, 2, 3}, 1);
    shared->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}});
    shared->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    shared->SetBoneWeights(std::vector<BoneWeight>(4));
    shared->SetBindposes({Matrix4x4::identity()});
    auto* renderer = GameObject::Create("hero")->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(shared);

    Mesh baked("baked");
    // The mesh baked into starts with a vertex of its own. Were it kept, the vertex comparison
    // would fail and the bounds would reach 9.
    baked.SetVertices({{9, 9, 9}});
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.vertices(), shared->vertices());
    ASSERT_EQ(baked.subMeshCount(), 2);
    EXPECT_EQ(baked.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(baked.GetTriangles(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(baked.normals(), shared->normals());
    EXPECT_EQ(baked.uv(), shared->uv());
    EXPECT_TRUE(baked.boneWeights().empty()) << "a bake skins nothing more";
    EXPECT_TRUE(baked.bindposes().empty());
    EXPECT_EQ(baked.bounds().max(), (Vector3{1, 2, 3}));

    // Changing the shared mesh after the bake tells a copy from shared storage. The baked mesh
    // still has its four old vertices, which the next step needs in order to show them being
    // cleared.
    shared->SetVertices({{5, 5, 5}});
    EXPECT_EQ(baked.vertices()[0], (Vector3{0, 0, 0})) << "a copy, not the shared mesh";

    renderer->SetSharedMesh(nullptr);
    renderer->BakeMesh(baked);
    EXPECT_TRUE(baked.vertices().empty()) << "no mesh bakes an empty one";
    // An emptied mesh still has one submesh, down from the two of the earlier bake, and that one
    // has no triangles.
    EXPECT_EQ(baked.subMeshCount(), 1);
    EXPECT_TRUE(baked.triangles().empty());
}

}  // namespace
}  // namespace engine

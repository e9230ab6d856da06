// Tiled images over sizes no mesh could hold as given: tiny sprites over large rectangles, and
// sprite, border and rectangle sizes that are zero, negative, tiny, no number, infinite or huge.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

// Builds tiled images through the normal frame loop and checks the vertex count of the resulting
// mesh, and in the first test its corner positions too. Each check goes through Tiled, which puts
// a new image under the shared canvas, runs one frame and hands back the mesh held by its
// renderer. Pixels supplies the sprite, passing extreme sizes on unchanged.
// Image::kMaxTiledVertices is the bound that every mesh here must respect.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ImageTilingTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        texture = std::make_shared<Texture2D>("atlas.png", 256, 256);
    }

    // The mesh of a tiled image of `sprite` over a rectangle of `size`, built by one frame.
    const UIMesh& Tiled(std::shared_ptr<Sprite> sprite, const Vector2& size) {
        // The object is left in the scene, since the returned reference points into its renderer.
        // Sprite, type and size must all be set before the frame runs, because the mesh is read
        // straight after it.
        GameObject* object = GameObject::Create("tiled");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&canvas->rectTransform());
        rect->SetSizeDelta(size);
        auto* image = object->AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        image->SetType(Image::Type::Tiled);
        RunFrames(1);
        return image->canvasRenderer().mesh();
    }
    // Width and height are not limited to the 256 by 256 texture, so zero, negative, infinite and
    // NaN sides reach Sprite::Create as given.
    std::shared_ptr<Sprite> Pixels(float width, float height, float pixelsPerUnit = 100, const Vector4& border = {}) {
        return Sprite::Create(texture, {0, 0, width, height}, {0.5f, 0.5f}, pixelsPerUnit, border);
    }

    Canvas* canvas = nullptr;
    std::shared_ptr<Texture2D> texture;
};

TEST_F(ImageTilingTest, AOnePixelSpriteOverAThousandSquareGrowsItsTilesToTheCapKeepingTheirShape) {
    // Tiles one unit wide would number 1000 x 1000, which at four vertices each makes 4,000,000
    // vertices.
    const UIMesh& mesh = Tiled(Pixels(1, 1), {1000, 1000});
    ASSERT_LE(mesh.vertices.size(), static_cast<std::size_t>(Image::kMaxTiledVertices));
    // Fewer, bigger tiles, but still many: the picture keeps its look.
    EXPECT_GE(mesh.vertices.size(), static_cast<std::size_t>(Image::kMaxTiledVertices / 4));
    // Vertices 0 and 2 are opposite corners of the first tile. Their difference gives the tile's
    // size: over 1 shows that it grew, equal sides that it stayed square. The rectangle is
    // centred, so the first corner lies at -500, -500.
    const Vector3 low = mesh.vertices[0].position;
    const Vector3 high = mesh.vertices[2].position;
    EXPECT_GT(high.x - low.x, 1);
    EXPECT_FLOAT_EQ(high.x - low.x, high.y - low.y);
    EXPECT_EQ(low, (Vector3{-500, -500, 0}));
    // The whole rectangle is covered, the last tile cut at its corner.
    EXPECT_EQ(mesh.vertices[mesh.vertices.size() - 2].position, (Vector3{500, 500, 0}));
}

TEST_F(ImageTilingTest, EverySizeOfSpriteBorderAndRectangleGivesABoundedMesh) {
    struct Case {
        const char* what;
        float spriteSide;
        float pixelsPerUnit;
        // Used for all four sides, so a sprite of side 3 with border 1 keeps a middle of 3 - 2 = 1
        // pixel.
        float border;
        Vector2 area;
        // -1: any count within the cap.
        int vertices;
    };
    // A count of 4 is a single quad and 0 an empty mesh. An unusable sprite size or pixels per
    // unit still draws one stretched tile, while an unusable rectangle draws nothing. The rows
    // marked -1 are held to the cap alone; the strip, for instance, would need 1,000,000 tiles of
    // one unit.
    const Case cases[] = {
        {"a long thin strip of one-pixel tiles", 1, 100, 0, {1e6f, 1}, -1},
        {"a tiny sprite", 1e-20f, 100, 0, {100, 100}, -1},
        {"a huge sprite is one cut tile", 1e30f, 100, 0, {100, 100}, 4},
        {"a sprite of no size stretches one tile", 0, 100, 0, {100, 100}, 4},
        {"a negative sprite stretches one tile", -8, 100, 0, {100, 100}, 4},
        {"a sprite that is no number stretches one tile", kNaN, 100, 0, {100, 100}, 4},
        {"an infinite sprite stretches one tile", kInfinity, 100, 0, {100, 100}, 4},
        {"no pixels per unit stretch one tile", 8, 0, 0, {100, 100}, 4},
        {"pixels per unit that are no number stretch one tile", 8, kNaN, 0, {100, 100}, 4},
        {"a huge rectangle", 1, 100, 0, {1e30f, 1e30f}, -1},
        {"a tiny rectangle is one cut tile", 8, 100, 0, {1e-20f, 1e-20f}, 4},
        {"an empty rectangle draws nothing", 8, 100, 0, {0, 0}, 0},
        {"a negative rectangle draws nothing", 8, 100, 0, {-100, -100}, 0},
        {"a rectangle that is no number draws nothing", 8, 100, 0, {kNaN, kNaN}, 0},
        {"an infinite rectangle draws nothing", 8, 100, 0, {kInfinity, kInfinity}, 0},
        {"a bordered sprite with a one-pixel middle", 3, 100, 1, {1000, 1000}, -1},
        {"a bordered sprite with a tiny middle", 2 + 1e-6f, 100, 1, {1e6f, 1e6f}, -1},
        {"a border that is no number", 8, 100, kNaN, {100, 100}, -1},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, as all rows share the same two checks.
        SCOPED_TRACE(c.what);
        const Vector4 border{c.border, c.border, c.border, c.border};
        const UIMesh& mesh = Tiled(Pixels(c.spriteSide, c.spriteSide, c.pixelsPerUnit, border), c.area);
        // Checked for every row, including those whose exact count is compared below.
        EXPECT_LE(mesh.vertices.size(), static_cast<std::size_t>(Image::kMaxTiledVertices));
        if (c.vertices >= 0) {
            EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(c.vertices));
        }
    }
}

}  // namespace
}  // namespace engine::testing

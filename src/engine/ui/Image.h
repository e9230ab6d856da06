#pragma once
// A graphic that shows a sprite (or a plain colour without one): simple (the sprite over the
// rectangle, optionally keeping its aspect), sliced (the border unstretched, the centre
// stretched and optionally left out), tiled (repeated at its own size, the last tiles cut; with a
// border, the corners once, the edges and the centre repeated) or
// filled (a part of it, fillAmount from 0 to 1, across, up or turning from an origin). Its preferred size
// is the sprite's in canvas units. Main thread only.
//
// A tiled image draws at most kMaxTiledVertices vertices, whatever the sprite's and the
// rectangle's sizes: where more tiles would be needed, the tiles grow, keeping their proportions,
// until they fit, so the picture keeps its look in fewer, bigger tiles; each of a bordered
// image's nine regions has a ninth of the budget. A tile size that is not a positive finite
// number stretches one tile across its axis, and a region that is not a positive finite size
// draws nothing.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

template <class>
class FieldTable;

class Image : public MaskableGraphic, public ILayoutElement {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Image>& Fields();
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    // What one mesh with 16-bit indices holds, rounded down to whole quads.
    static constexpr int kMaxTiledVertices = 65000;
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal fills start at the left (0) or right (1), vertical ones at the bottom (0) or top
    // (1). A quarter turns about a corner (0 lower left, 1 upper left, 2 upper right, 3 lower
    // right), a half turn about an edge's middle (0 bottom, 1 left, 2 top, 3 right) and a whole
    // turn about the centre from an edge (0 bottom, 1 right, 2 top, 3 left); a turn is a fan of
    // triangles from its centre out to the rectangle's edge.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return mType; }
    void SetType(Type type);
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool fillCenter() const { return mFillCenter; }
    void SetFillCenter(bool fill);
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return mFillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    int fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool clockwise);

    // Pointer hits on pixels whose alpha is below this pass through; recorded for the raycaster.
    float alphaHitTestMinimumThreshold() const { return mAlphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { mAlphaHitTestMinimumThreshold = threshold; }

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float pixelsPerUnit();
    std::shared_ptr<Texture> mainTexture() const override;
    // The rectangle takes the sprite's size in canvas units, anchors drawn together.
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    // Sets a field that shapes the mesh; a change rebuilds it.
    template <class V>
    void ChangeShape(V& field, V value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    void AddQuad(VertexHelper& vertices, const Vector2& low, const Vector2& high, const Vector2& uvLow,
                 const Vector2& uvHigh) const;
    // A sliced sprite's grid: the edges of its three columns and rows in the rectangle and in
    // texture coordinates, and the size of its middle in canvas units.
    struct Slices {
        float xs[4];
        float ys[4];
        float us[4];
        float vs[4];
        Vector2 inner;
    };
    Slices SlicesFor(const Rect& area);
    // Repeats the sprite part uvLow..uvHigh at `step` over low..high in at most `maxTiles` tiles.
    void TileRegion(VertexHelper& vertices, const Vector2& low, const Vector2& high, const Vector2& step,
                    const Vector2& uvLow, const Vector2& uvHigh, int maxTiles) const;
    void PopulateSimple(VertexHelper& vertices, Rect area);
    void PopulateSliced(VertexHelper& vertices, const Rect& area);
    void PopulateTiled(VertexHelper& vertices, const Rect& area);
    void PopulateFilled(VertexHelper& vertices, const Rect& area);
    void PopulateRadial(VertexHelper& vertices, const Rect& area);
    float CachedPixelsPerUnit() const;

    std::shared_ptr<Sprite> mSprite;
    Type mType = Type::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    FillMethod mFillMethod = FillMethod::Horizontal;
    float mFillAmount = 1;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
    float mReferencePixelsPerUnit = 100;
    float mAlphaHitTestMinimumThreshold = 0;
};

}  // namespace engine

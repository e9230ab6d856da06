/*
 * Turns a sprite, or a plain colour when there is none, into the vertices and triangles of one UI
 * graphic. The setters store a value and mark the graphic dirty only when it changed; the geometry
 * is made later in OnPopulateMesh, which picks one builder by type. Builders that draw rectangles
 * end in AddQuad, while the turning fills lay out their own triangle fan. Sizes in sprite pixels
 * become canvas units through a ratio that depends on the canvas, whose reference value is cached
 * so that the const size queries can use it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/FieldTable.h"

namespace engine {

// Compares pointers, so setting the same sprite object again does nothing, even if its contents
// were edited. A change dirties more than the vertices, because mainTexture and the preferred
// sizes read the sprite too.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (mSprite == sprite) return;
    mSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) { ChangeShape(mType, type); }

void Image::SetPreserveAspect(bool preserve) { ChangeShape(mPreserveAspect, preserve); }

void Image::SetFillCenter(bool fill) { ChangeShape(mFillCenter, fill); }

void Image::SetFillMethod(FillMethod method) { ChangeShape(mFillMethod, method); }

// The clamp comes before the comparison: setting 1.5 on an image already at 1 leaves the mesh
// alone.
void Image::SetFillAmount(float amount) { ChangeShape(mFillAmount, std::clamp(amount, 0.0f, 1.0f)); }

// Stored unchecked, as its meaning depends on the fill method: straight fills compare it with 1
// and take anything else as left or bottom, turning fills clamp it to 0..3 when the mesh is built.
void Image::SetFillOrigin(int origin) { ChangeShape(mFillOrigin, origin); }

void Image::SetFillClockwise(bool clockwise) { ChangeShape(mFillClockwise, clockwise); }

// Refreshes the cached reference from the canvas before computing the ratio. Without a canvas the
// last known reference stays in use, 100 at first.
float Image::pixelsPerUnit() {
    if (Canvas* own = canvas()) mReferencePixelsPerUnit = own->referencePixelsPerUnit();
    return CachedPixelsPerUnit();
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels span
// 32 canvas units. A reference of zero or less gives 1, which also avoids the division.
float Image::CachedPixelsPerUnit() const {
    const float spritePixels = mSprite ? mSprite->pixelsPerUnit() : 100;
    return mReferencePixelsPerUnit > 0 ? spritePixels / mReferencePixelsPerUnit : 1;
}

// The sprite's texture wins over the material's, and the white texture comes last, so that the
// vertex tint alone gives the colour.
std::shared_ptr<Texture> Image::mainTexture() const {
    if (mSprite && mSprite->texture()) return mSprite->texture();
    if (const auto texture = material()->GetTexture("_MainTex")) return texture;
    return whiteTexture();
}

void Image::SetNativeSize() {
    if (!mSprite) return;
    const float ppu = pixelsPerUnit();
    RectTransform& rect = rectTransform();
    // With the anchors together the size delta is the whole size, with no part left that stretches
    // with the parent.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(mSprite->rect().size() / ppu);
    SetAllDirty();
}

// Being const, this cannot refresh the reference; it uses the one that pixelsPerUnit() last
// stored.
float Image::preferredWidth() const { return mSprite ? mSprite->rect().width / CachedPixelsPerUnit() : 0; }
float Image::preferredHeight() const { return mSprite ? mSprite->rect().height / CachedPixelsPerUnit() : 0; }

void Image::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    // Called for its side effect: it stores the canvas's current reference for the preferred
    // sizes, even when no sprite is set and the base class draws the rectangle.
    pixelsPerUnit();
    const Rect area = GetPixelAdjustedRect();
    if (!mSprite) {
        Graphic::OnPopulateMesh(vertices);
        return;
    }
    switch (mType) {
        case Type::Simple:
            PopulateSimple(vertices, area);
            break;
        case Type::Sliced:
            PopulateSliced(vertices, area);
            break;
        case Type::Tiled:
            PopulateTiled(vertices, area);
            break;
        case Type::Filled:
            PopulateFilled(vertices, area);
            break;
    }
}

void Image::AddQuad(VertexHelper& vertices, const Vector2& low, const Vector2& high, const Vector2& uvLow,
                    const Vector2& uvHigh) const {
    // Taken before the vertices are added, so that the indices stay right when the mesh already
    // holds other quads. The two triangles share the diagonal from lower left to upper right.
    const int start = vertices.currentVertCount();
    const Color32 tint = Color32::From(color());
    vertices.AddVert({low.x, low.y}, tint, {uvLow.x, uvLow.y});
    vertices.AddVert({low.x, high.y}, tint, {uvLow.x, uvHigh.y});
    vertices.AddVert({high.x, high.y}, tint, {uvHigh.x, uvHigh.y});
    vertices.AddVert({high.x, low.y}, tint, {uvHigh.x, uvLow.y});
    vertices.AddTriangle(start, start + 1, start + 2);
    vertices.AddTriangle(start + 2, start + 3, start);
}

// The area is passed by value because it may be shrunk here. A 200x100 sprite in a 100x100
// rectangle has ratio 2 against 1, so the height becomes 50; a pivot of 0.5 moves the bottom up by
// 25, a pivot of 0 leaves it in place.
void Image::PopulateSimple(VertexHelper& vertices, Rect area) {
    const Rect uv = mSprite->uvRect();
    const Vector2 size = mSprite->rect().size();
    if (mPreserveAspect && size.x > 0 && size.y > 0 && area.width > 0 && area.height > 0) {
        // Shrink the longer side about the pivot so that the sprite keeps its proportions.
        const float spriteRatio = size.x / size.y;
        const Vector2 pivot = rectTransform().pivot();
        if (spriteRatio > area.width / area.height) {
            const float height = area.width / spriteRatio;
            area.y += (area.height - height) * pivot.y;
            area.height = height;
        } else {
            const float width = area.height * spriteRatio;
            area.x += (area.width - width) * pivot.x;
            area.width = width;
        }
    }
    AddQuad(vertices, area.min(), area.max(), uv.min(), uv.max());
}

Image::Slices Image::SlicesFor(const Rect& area) {
    const Vector4 border = mSprite->border();
    const Rect uv = mSprite->uvRect();
    const Rect pixels = mSprite->rect();
    const float ppu = pixelsPerUnit();
    // Borders in canvas units, shrunk together when the rectangle is smaller than both of them.
    Vector4 edge{border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu};
    // Borders of 30 and 10 in a room of 20 are both halved to 15 and 5, which keeps their
    // proportion and leaves the middle column no width. The sum is taken first, since both sides
    // need the same factor.
    auto shrink = [](float& a, float& b, float room) {
        const float sum = a + b;
        if (sum > room && sum > 0) {
            a *= room / sum;
            b *= room / sum;
        }
    };
    shrink(edge.x, edge.z, area.width);
    shrink(edge.y, edge.w, area.height);
    // Texture edges come from the sprite's own border, not the shrunk one, so a squeezed corner
    // still shows its whole picture.
    auto uvX = [&](float px) { return uv.x + uv.width * (pixels.width > 0 ? px / pixels.width : 0); };
    auto uvY = [&](float px) { return uv.y + uv.height * (pixels.height > 0 ? px / pixels.height : 0); };
    return {{area.xMin(), area.xMin() + edge.x, area.xMax() - edge.z, area.xMax()},
            {area.yMin(), area.yMin() + edge.y, area.yMax() - edge.w, area.yMax()},
            {uv.xMin(), uvX(border.x), uvX(pixels.width - border.z), uv.xMax()},
            {uv.yMin(), uvY(border.y), uvY(pixels.height - border.w), uv.yMax()},
            {(pixels.width - border.x - border.z) / ppu, (pixels.height - border.y - border.w) / ppu}};
}

void Image::PopulateSliced(VertexHelper& vertices, const Rect& area) {
    // Without a border there is nothing to keep unstretched, and the sprite is drawn as a simple
    // one, which then also honours mPreserveAspect.
    if (mSprite->border() == Vector4{}) {
        PopulateSimple(vertices, area);
        return;
    }
    const Slices s = SlicesFor(area);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!mFillCenter && x == 1 && y == 1) continue;
            AddQuad(vertices, {s.xs[x], s.ys[y]}, {s.xs[x + 1], s.ys[y + 1]}, {s.us[x], s.vs[y]},
                    {s.us[x + 1], s.vs[y + 1]});
        }
    }
}

namespace {

// How many times a tile `step` long goes into `length`, the last one cut; at least one.
double TileCount(double length, double step) { return std::max(1.0, std::ceil(length / step)); }

// The factor (1 or more) by which tiles of `step` grow, keeping their proportions, so that no
// more than `maxTiles` of them cover `size`.
double TileGrowth(double width, double height, double stepX, double stepY, int maxTiles) {
    // Counts stay in double, so a huge product cannot overflow an integer before it is compared
    // with the budget.
    if (TileCount(width, stepX) * TileCount(height, stepY) <= maxTiles) return 1;
    const double across = width / stepX;
    const double up = height / stepY;
    // The even share of the budget, unless the cut tiles at the ends push the count over it.
    const double share = std::sqrt(across * up / maxTiles);
    // For 1000x1000 units of 1x1 tiles and a budget of 16250, the share is about 7.84 and needs
    // 128 x 128 = 16384 tiles, just too many. The fallback doubles it to about 15.7, giving 64 x
    // 64 = 4096.
    if (TileCount(across, share) * TileCount(up, share) <= maxTiles) return share;
    // This always fits, as ceil(t) <= 2t for t >= 1: both counts at most double, or a strip one
    // tile wide needs at most twice its length over the budget.
    return 2 * std::max({share, across / maxTiles, up / maxTiles});
}

}  // namespace

void Image::TileRegion(VertexHelper& vertices, const Vector2& low, const Vector2& high, const Vector2& step,
                       const Vector2& uvLow, const Vector2& uvHigh, int maxTiles) const {
    const double width = static_cast<double>(high.x) - low.x;
    const double height = static_cast<double>(high.y) - low.y;
    // Written as a negated test so that NaN, which fails every comparison, also returns. Columns
    // and rows of a sliced grid that were shrunk to nothing end here too.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) return;
    // A step that is no positive finite length stretches one piece across its axis instead.
    double stepX = step.x > 0 && std::isfinite(step.x) ? step.x : width;
    double stepY = step.y > 0 && std::isfinite(step.y) ? step.y : height;
    const double growth = TileGrowth(width, height, stepX, stepY, maxTiles);
    stepX *= growth;
    stepY *= growth;
    // Whole counts, so that no tile size, however small, makes a counter stop moving.
    const auto across = static_cast<int>(TileCount(width, stepX));
    const auto up = static_cast<int>(TileCount(height, stepY));
    for (int row = 0; row < up; ++row) {
        // Each position is worked out from the index rather than added up, so rounding does not
        // build up along the row.
        const double y = low.y + row * stepY;
        const double top = std::min(y + stepY, static_cast<double>(high.y));
        for (int column = 0; column < across; ++column) {
            const double x = low.x + column * stepX;
            // A length of 100 with a step of 30 gives four tiles; the last runs from 90 to 100 and
            // shows a third of the sprite's width.
            const double right = std::min(x + stepX, static_cast<double>(high.x));
            // A cut tile shows the matching part of the sprite, not a squeezed whole.
            const Vector2 uvTo{uvLow.x + (uvHigh.x - uvLow.x) * static_cast<float>((right - x) / stepX),
                               uvLow.y + (uvHigh.y - uvLow.y) * static_cast<float>((top - y) / stepY)};
            AddQuad(vertices, {static_cast<float>(x), static_cast<float>(y)},
                    {static_cast<float>(right), static_cast<float>(top)}, uvLow, uvTo);
        }
    }
}

void Image::PopulateTiled(VertexHelper& vertices, const Rect& area) {
    if (mSprite->border() == Vector4{}) {
        const Rect uv = mSprite->uvRect();
        TileRegion(vertices, area.min(), area.max(), mSprite->rect().size() / pixelsPerUnit(), uv.min(), uv.max(),
                   kMaxTiledVertices / 4);
        return;
    }
    // Corners once, edges repeated along their length, the centre repeated both ways.
    const Slices s = SlicesFor(area);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!mFillCenter && x == 1 && y == 1) continue;
            // A step of 0 asks TileRegion to stretch, so corners become one piece and edges repeat
            // along one axis only. A middle of zero or negative size stretches in the same way.
            // Each region may use 65000 / 4 / 9 = 1805 quads, so nine of them stay under the
            // vertex limit.
            const Vector2 step{x == 1 ? s.inner.x : 0, y == 1 ? s.inner.y : 0};
            TileRegion(vertices, {s.xs[x], s.ys[y]}, {s.xs[x + 1], s.ys[y + 1]}, step, {s.us[x], s.vs[y]},
                       {s.us[x + 1], s.vs[y + 1]}, kMaxTiledVertices / 4 / 9);
        }
    }
}

void Image::PopulateFilled(VertexHelper& vertices, const Rect& area) {
    // Leaves the mesh empty, as OnPopulateMesh has already cleared it.
    if (mFillAmount <= 0) return;
    if (mFillMethod != FillMethod::Horizontal && mFillMethod != FillMethod::Vertical) {
        PopulateRadial(vertices, area);
        return;
    }
    const Rect uv = mSprite->uvRect();
    Vector2 low = area.min(), high = area.max(), uvLow = uv.min(), uvHigh = uv.max();
    // Rectangle and texture are cut by the same fraction, so the sprite is uncovered, not
    // squeezed. A width of 200 at 0.25 from the right draws only the last 50 units with the last
    // quarter of the texture.
    if (mFillMethod == FillMethod::Horizontal) {
        const float width = area.width * mFillAmount;
        const float uvWidth = uv.width * mFillAmount;
        if (mFillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            low.x = high.x - width;
            uvLow.x = uvHigh.x - uvWidth;
        } else {
            high.x = low.x + width;
            uvHigh.x = uvLow.x + uvWidth;
        }
    } else {
        const float height = area.height * mFillAmount;
        const float uvHeight = uv.height * mFillAmount;
        if (mFillOrigin == static_cast<int>(OriginVertical::Top)) {
            low.y = high.y - height;
            uvLow.y = uvHigh.y - uvHeight;
        } else {
            high.y = low.y + height;
            uvHigh.y = uvLow.y + uvHeight;
        }
    }
    AddQuad(vertices, low, high, uvLow, uvHigh);
}

void Image::PopulateRadial(VertexHelper& vertices, const Rect& area) {
    // The origin indexes the four-element tables below, so it must be brought into 0..3 first.
    const int origin = std::clamp(mFillOrigin, 0, 3);
    // Counter-clockwise starting angles (degrees from +x) per origin; clockwise turns start at the
    // far side of the same range.
    constexpr float kEdgeStart[4] = {0, -90, 180, 90};
    constexpr float kTurnStart[4] = {-90, 0, 90, 180};
    const Vector2 corners[4] = {
        {area.xMin(), area.yMin()}, {area.xMin(), area.yMax()}, {area.xMax(), area.yMax()}, {area.xMax(), area.yMin()}};
    const Vector2 edgeMiddles[4] = {{area.center().x, area.yMin()},
                                    {area.xMin(), area.center().y},
                                    {area.center().x, area.yMax()},
                                    {area.xMax(), area.center().y}};
    // These defaults serve the whole turn, which covers the same range in both directions and so
    // needs no shifted start.
    Vector2 centre = area.center();
    float range = 360;
    float start = kTurnStart[origin];
    if (mFillMethod == FillMethod::Radial90) {
        centre = corners[origin];
        range = 90;
        start = kEdgeStart[origin] + (mFillClockwise ? 90 : 0);
    } else if (mFillMethod == FillMethod::Radial180) {
        centre = edgeMiddles[origin];
        range = 180;
        start = kEdgeStart[origin] + (mFillClockwise ? 180 : 0);
    }
    // The sign carries the direction, negative for clockwise. The steps below are positive degrees
    // travelled from the start, whichever way the sweep goes.
    const float sweep = range * mFillAmount * (mFillClockwise ? -1.0f : 1.0f);

    // The edge points: the sweep's two ends and every rectangle corner it passes.
    auto angleOf = [&](const Vector2& p) { return glm::degrees(std::atan2(p.y - centre.y, p.x - centre.x)); };
    std::vector<float> steps{0, std::abs(sweep)};
    for (const Vector2& corner : corners) {
        // A quarter turn pivots on a corner, which has no angle as seen from itself.
        if (corner == centre) continue;
        float along = (angleOf(corner) - start) * (sweep < 0 ? -1.0f : 1.0f);
        // Two fmod calls bring any angle into 0..360, negative ones included. For a clockwise half
        // of a whole turn from the bottom of a square, the corners lie at 45, 135, 225 and 315;
        // only the first two fall inside the sweep of 180.
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
        // Strict bounds leave out corners on the sweep's ends, which are already in the list and
        // would add triangles without area.
        if (along > 0 && along < std::abs(sweep)) steps.push_back(along);
    }
    // Corners were gathered in table order; the fan needs them in the order the sweep passes them.
    std::sort(steps.begin(), steps.end());
    // Follows a ray from the centre to the nearest side. In a 100x60 rectangle, 45 degrees from
    // the middle meets the top after 42.4 units, before the right side at 70.7, and gives the
    // point (80, 60).
    auto edgePoint = [&](float step) {
        const float radians = glm::radians(start + step * (sweep < 0 ? -1.0f : 1.0f));
        const Vector2 direction{std::cos(radians), std::sin(radians)};
        float reach = std::numeric_limits<float>::max();
        // The small threshold ignores rounding in cos and sin. Otherwise a ray along an edge that
        // holds the centre could seem to lean outwards and get a reach of 0.
        if (direction.x > 1e-6f) reach = std::min(reach, (area.xMax() - centre.x) / direction.x);
        if (direction.x < -1e-6f) reach = std::min(reach, (area.xMin() - centre.x) / direction.x);
        if (direction.y > 1e-6f) reach = std::min(reach, (area.yMax() - centre.y) / direction.y);
        if (direction.y < -1e-6f) reach = std::min(reach, (area.yMin() - centre.y) / direction.y);
        return centre + direction * reach;
    };
    const Rect uv = mSprite->uvRect();
    const Color32 tint = Color32::From(color());
    auto add = [&](const Vector2& p) {
        // Texture coordinates follow from the position, so the picture stays still while the fill
        // turns. An empty axis uses 0 instead of dividing by zero.
        const float u = area.width != 0 ? (p.x - area.x) / area.width : 0;
        const float v = area.height != 0 ? (p.y - area.y) / area.height : 0;
        vertices.AddVert({p.x, p.y}, tint, {uv.x + u * uv.width, uv.y + v * uv.height});
    };
    // The centre must be added first, since every triangle of the fan uses vertex 0 as its hub.
    add(centre);
    for (float step : steps) add(edgePoint(step));
    // Counts all vertices of the mesh, which relies on the mesh being empty when this method
    // starts.
    for (int i = 1; i + 1 < vertices.currentVertCount(); ++i) {
        // Clockwise fans keep the winding of the quads by running their triangles the other way.
        if (sweep < 0) {
            vertices.AddTriangle(0, i + 1, i);
        } else {
            vertices.AddTriangle(0, i, i + 1);
        }
    }
}

const FieldTable<Image>& Image::Fields() {
    // Built on the first call and kept for later ones. Fields are paired with their setters, so a
    // value written through a setter gets the same clamping and dirty marking as one set from
    // code.
    static const auto table = FieldTable<Image>()
                                  .Include(MaskableGraphic::Fields())
                                  .Property("type", &Image::type, &Image::SetType)
                                  .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
                                  .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
                                  .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
                                  .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
                                  .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
    return table;
}

}  // namespace engine

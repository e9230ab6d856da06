#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (mSprite == sprite) return;
    mSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (mType == type) return;
    mType = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (mPreserveAspect == preserve) return;
    mPreserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    if (mFillCenter == fill) return;
    mFillCenter = fill;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (mFillMethod == method) return;
    mFillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (mFillAmount == amount) return;
    mFillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (mFillOrigin == origin) return;
    mFillOrigin = origin;
    SetVerticesDirty();
}

float Image::pixelsPerUnit() {
    if (Canvas* own = canvas()) mReferencePixelsPerUnit = own->referencePixelsPerUnit();
    return CachedPixelsPerUnit();
}

float Image::CachedPixelsPerUnit() const {
    const float spritePixels = mSprite ? mSprite->pixelsPerUnit() : 100;
    return mReferencePixelsPerUnit > 0 ? spritePixels / mReferencePixelsPerUnit : 1;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    if (mSprite && mSprite->texture()) return mSprite->texture();
    if (const auto texture = material()->GetTexture("_MainTex")) return texture;
    return whiteTexture();
}

void Image::SetNativeSize() {
    if (!mSprite) return;
    const float ppu = pixelsPerUnit();
    RectTransform& rect = rectTransform();
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(mSprite->rect().size() / ppu);
    SetAllDirty();
}

float Image::preferredWidth() const { return mSprite ? mSprite->rect().width / CachedPixelsPerUnit() : 0; }
float Image::preferredHeight() const { return mSprite ? mSprite->rect().height / CachedPixelsPerUnit() : 0; }

void Image::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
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
    const int start = vertices.currentVertCount();
    const Color32 tint = Color32::From(color());
    vertices.AddVert({low.x, low.y}, tint, {uvLow.x, uvLow.y});
    vertices.AddVert({low.x, high.y}, tint, {uvLow.x, uvHigh.y});
    vertices.AddVert({high.x, high.y}, tint, {uvHigh.x, uvHigh.y});
    vertices.AddVert({high.x, low.y}, tint, {uvHigh.x, uvLow.y});
    vertices.AddTriangle(start, start + 1, start + 2);
    vertices.AddTriangle(start + 2, start + 3, start);
}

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

void Image::PopulateSliced(VertexHelper& vertices, const Rect& area) {
    const Vector4 border = mSprite->border();
    if (border == Vector4{}) {
        PopulateSimple(vertices, area);
        return;
    }
    const Rect uv = mSprite->uvRect();
    const Rect pixels = mSprite->rect();
    // Borders in canvas units, shrunk together when the rectangle is smaller than both of them.
    Vector4 edge{border.x / pixelsPerUnit(), border.y / pixelsPerUnit(), border.z / pixelsPerUnit(),
                 border.w / pixelsPerUnit()};
    auto shrink = [](float& a, float& b, float room) {
        const float sum = a + b;
        if (sum > room && sum > 0) {
            a *= room / sum;
            b *= room / sum;
        }
    };
    shrink(edge.x, edge.z, area.width);
    shrink(edge.y, edge.w, area.height);
    const float xs[4] = {area.xMin(), area.xMin() + edge.x, area.xMax() - edge.z, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + edge.y, area.yMax() - edge.w, area.yMax()};
    auto uvX = [&](float px) { return uv.x + uv.width * (pixels.width > 0 ? px / pixels.width : 0); };
    auto uvY = [&](float px) { return uv.y + uv.height * (pixels.height > 0 ? px / pixels.height : 0); };
    const float us[4] = {uv.xMin(), uvX(border.x), uvX(pixels.width - border.z), uv.xMax()};
    const float vs[4] = {uv.yMin(), uvY(border.y), uvY(pixels.height - border.w), uv.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!mFillCenter && x == 1 && y == 1) continue;
            AddQuad(vertices, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::PopulateTiled(VertexHelper& vertices, const Rect& area) {
    const Rect uv = mSprite->uvRect();
    const Vector2 tile = mSprite->rect().size() / pixelsPerUnit();
    if (tile.x <= 0 || tile.y <= 0) return;
    for (float y = area.yMin(); y < area.yMax(); y += tile.y) {
        const float top = std::min(y + tile.y, area.yMax());
        for (float x = area.xMin(); x < area.xMax(); x += tile.x) {
            const float right = std::min(x + tile.x, area.xMax());
            // A cut tile shows the matching part of the sprite, not a squeezed whole.
            const Vector2 uvHigh{uv.x + uv.width * (right - x) / tile.x, uv.y + uv.height * (top - y) / tile.y};
            AddQuad(vertices, {x, y}, {right, top}, uv.min(), uvHigh);
        }
    }
}

void Image::PopulateFilled(VertexHelper& vertices, const Rect& area) {
    if (mFillAmount <= 0) return;
    const Rect uv = mSprite->uvRect();
    Vector2 low = area.min(), high = area.max(), uvLow = uv.min(), uvHigh = uv.max();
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

}  // namespace engine

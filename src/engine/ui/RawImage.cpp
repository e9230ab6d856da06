/*
 * Draws a texture as one tinted quad over the pixel-adjusted rectangle, with mUvRect choosing the
 * part that is mapped onto it. The setters mark only what they affect, and OnPopulateMesh builds
 * the quad from the current values.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/assets/FieldTable.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (mTexture == texture) return;
    mTexture = std::move(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (mUvRect == uvRect) return;
    mUvRect = uvRect;
    // Texture coordinates are part of the mesh, so the material can stay.
    SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
    if (mTexture) return mTexture;
    if (const auto texture = material()->GetTexture("_MainTex")) return texture;
    return whiteTexture();
}

void RawImage::SetNativeSize() {
    const auto shown = mainTexture();
    if (!shown) return;
    RectTransform& rect = rectTransform();
    // The anchors are joined first, because the size delta equals the size only when they
    // coincide.
    rect.SetAnchorMax(rect.anchorMin());
    // A 256 by 128 texture with a uvRect 0.5 wide and 1 high gives 128 by 128.
    rect.SetSizeDelta({shown->width() * mUvRect.width, shown->height() * mUvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 tint = Color32::From(color());
    // Corners run from the bottom left by way of the top left, and the two triangles share the
    // diagonal from 0 to 2.
    vertices.AddVert({r.xMin(), r.yMin()}, tint, {mUvRect.xMin(), mUvRect.yMin()});
    vertices.AddVert({r.xMin(), r.yMax()}, tint, {mUvRect.xMin(), mUvRect.yMax()});
    vertices.AddVert({r.xMax(), r.yMax()}, tint, {mUvRect.xMax(), mUvRect.yMax()});
    vertices.AddVert({r.xMax(), r.yMin()}, tint, {mUvRect.xMax(), mUvRect.yMin()});
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

const FieldTable<RawImage>& RawImage::Fields() {
    static const auto table = FieldTable<RawImage>()
                                  .Include(MaskableGraphic::Fields())
                                  .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
    return table;
}

}  // namespace engine

#pragma once
// A sprite: a rectangle of a texture in pixels, a pivot, pixels per unit and a border (left,
// bottom, right, top in pixels; sliced images keep it unstretched). A sprite asset is JSON:
//   {"texture": "icon.png", "rect": [x, y, width, height], "pivot": [0.5, 0.5],
//    "pixelsPerUnit": 100, "border": [0, 0, 0, 0]}
// with the texture named from the same bundle; without "rect" it covers the whole texture.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Sprite;

    // Bytes that are no sprite JSON make an empty sprite and log an error.
    Sprite(std::string name, std::string bytes);
    // A run-time sprite; pivot from 0 to 1 over the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100, const Vector4& border = {});

    const std::string& bytes() const { return mBytes; }
    // The texture's name as the JSON gives it, for the bundle to resolve.
    const std::string& textureName() const { return mTextureName; }
    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    // Without a rectangle of its own the sprite takes the whole texture's.
    void SetTexture(std::shared_ptr<Texture2D> texture);

    const Rect& rect() const { return mRect; }
    // In pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return Vector2::Scale(mPivot, mRect.size()); }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    const Vector4& border() const { return mBorder; }
    // The rectangle in texture coordinates (0 to 1); the unit square without a texture.
    Rect uvRect() const;

private:
    Sprite(std::string name);

    std::string mBytes;
    std::string mTextureName;
    std::shared_ptr<Texture2D> mTexture;
    Rect mRect;
    bool mHasRect = false;
    Vector2 mPivot{0.5f, 0.5f};
    float mPixelsPerUnit = 100;
    Vector4 mBorder;
};

}  // namespace engine

/*
 * Turns a JSON description or explicit values into a sprite, then relates its pixel rectangle to a
 * texture. A sprite read from JSON holds only a texture name until SetTexture is called, whereas
 * Create takes the texture at once. mHasRect records whether the rectangle was given or follows
 * the texture's size.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// A short array or a non-number throws a json exception, which the constructor's catch logs.
float Number(const nlohmann::json& array, size_t index) { return array.at(index).get<float>(); }

}  // namespace

Sprite::Sprite(std::string name) : Asset(std::move(name), Kind) {}

Sprite::Sprite(std::string name, std::string bytes) : Asset(std::move(name), Kind), mBytes(std::move(bytes)) {
    if (mBytes.empty()) return;
    try {
        const auto json = nlohmann::json::parse(mBytes);
        mTextureName = json.value("texture", std::string());
        if (const auto rect = json.find("rect"); rect != json.end()) {
            // All four numbers are read before mRect changes: with three, index 3 throws and
            // mHasRect remains false.
            mRect = {Number(*rect, 0), Number(*rect, 1), Number(*rect, 2), Number(*rect, 3)};
            mHasRect = true;
        }
        if (const auto pivot = json.find("pivot"); pivot != json.end()) mPivot = {Number(*pivot, 0), Number(*pivot, 1)};
        mPixelsPerUnit = json.value("pixelsPerUnit", 100.0f);
        if (const auto border = json.find("border"); border != json.end()) {
            mBorder = {Number(*border, 0), Number(*border, 1), Number(*border, 2), Number(*border, 3)};
        }
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("sprite " + this->name() + ": not a sprite description: " + error.what());
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite(texture ? texture->name() : std::string()));
    sprite->mRect = rect;
    sprite->mHasRect = true;
    sprite->mPivot = pivot;
    sprite->mPixelsPerUnit = pixelsPerUnit;
    sprite->mBorder = border;
    sprite->mTexture = std::move(texture);
    return sprite;
}

void Sprite::SetTexture(std::shared_ptr<Texture2D> texture) {
    mTexture = std::move(texture);
    // mHasRect stays false here, so a later texture sets the size anew; a null one leaves the last
    // rectangle.
    if (!mHasRect && mTexture)
        mRect = {0, 0, static_cast<float>(mTexture->width()), static_cast<float>(mTexture->height())};
}

Rect Sprite::uvRect() const {
    if (!mTexture || mTexture->width() == 0 || mTexture->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(mTexture->width());
    const float h = static_cast<float>(mTexture->height());
    // A rectangle (64, 32, 128, 64) on a 256 x 128 texture gives (0.25, 0.25, 0.5, 0.5).
    return {mRect.x / w, mRect.y / h, mRect.width / w, mRect.height / h};
}

}  // namespace engine

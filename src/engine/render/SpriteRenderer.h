#pragma once
// A renderer that draws one sprite in the scene, tinted by a colour. Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class>
class FieldTable;

class SpriteRenderer final : public Renderer {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<SpriteRenderer>& Fields();
    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
    const Color& color() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }

private:
    std::shared_ptr<Sprite> mSprite;
    Color mColor{1, 1, 1, 1};
};

}  // namespace engine

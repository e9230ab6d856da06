#pragma once
// A graphic that shows a texture as it is, or a part of it (uvRect, in texture coordinates).
// Main thread only.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

template <class>
class FieldTable;

class RawImage : public MaskableGraphic {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<RawImage>& Fields();
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& uvRect() const { return mUvRect; }
    void SetUvRect(const Rect& uvRect);

    // The texture, else the material's, else white.
    std::shared_ptr<Texture> mainTexture() const override;
    // The rectangle takes the shown part's size in texture pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    std::shared_ptr<Texture> mTexture;
    Rect mUvRect{0, 0, 1, 1};
};

}  // namespace engine

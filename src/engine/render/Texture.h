#pragma once
// An image on the GPU, as far as a headless player knows it: a pixel size. Texture2D and the
// render targets build on it. Shared like every asset; Destroy kills it for every holder.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// How a texture is sampled between texels and past its edges.
enum class FilterMode { Point = 0, Bilinear = 1 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Asset {
public:
    int width() const { return mWidth; }
    int height() const { return mHeight; }

protected:
    void SetSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    Texture(std::string name, AssetKind kind, int width, int height)
        : Asset(std::move(name), kind), mWidth(width), mHeight(height) {}

private:
    int mWidth;
    int mHeight;
};

}  // namespace engine

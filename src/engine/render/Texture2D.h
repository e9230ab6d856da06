#pragma once
// A texture: from PNG or JPEG bytes (their size read from the image header, the bytes kept as
// they came) or made at run time with a size. Its pixels are never kept decoded: nothing draws.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Texture2D final : public Texture {
public:
    static constexpr AssetKind Kind = AssetKind::Texture;

    // Bytes that are no readable image, or fail a PictureChecks check, make a 0 x 0 texture and
    // log an error.
    Texture2D(std::string name, std::string bytes);
    Texture2D(std::string name, int width, int height);
    // Decoding holds every pixel at once: a picture of more pixels than 8192 x 8192 (256 MiB at
    // four channels) is refused from its header, before any is decoded, so that a few bytes from
    // outside that declare a huge picture cost nothing.
    static constexpr long long kMaxDecodedPixels = 8192LL * 8192;

    // A run-time texture from downloaded bytes: null when they do not decode as a whole image
    // (a header alone is not enough), or, with an error logged, when the picture is past
    // kMaxDecodedPixels or fails a PictureChecks check, since such a body must change nothing.
    static std::shared_ptr<Texture2D> Decode(std::string name, std::string bytes);

    const std::string& bytes() const { return mBytes; }

private:
    Texture2D(std::string name, std::string bytes, std::pair<int, int> size);

    std::string mBytes;
};

}  // namespace engine

// Any bytes as a picture, both ways the client takes one in: sized from its header (a bundle's
// texture) and decoded whole (a downloaded one). Decoding gives a texture only within the pixel
// limit, and of the size the header gave; sizing never fails, it answers 0 x 0 for no picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "engine/render/Texture2D.h"

namespace {

using qo_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::Texture2D sized("fuzz.png", bytes);
    Check(sized.width() >= 0 && sized.height() >= 0);
    if (const auto decoded = engine::Texture2D::Decode("fuzz.png", bytes)) {
        Check(static_cast<long long>(decoded->width()) * decoded->height() <= engine::Texture2D::kMaxDecodedPixels);
        Check(decoded->width() == sized.width() && decoded->height() == sized.height());
        Check(decoded->bytes() == bytes);
    }
    return 0;
}

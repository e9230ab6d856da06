#include "net/wav/PcmSamples.h"

#include <cstdint>

namespace Qolibs::PcmSamples {

bool Supported(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::vector<float> Decode(const unsigned char* p, std::size_t count, int bits) {
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    std::vector<float> values(count);
    auto each = [&](auto convert) {
        for (std::size_t i = 0; i < values.size(); ++i, p += width) values[i] = convert(p);
    };
    switch (bits) {
        case 8:
            each([](const unsigned char* b) { return (static_cast<float>(b[0]) - 128.0f) / 128.0f; });
            break;
        case 16:
            each([](const unsigned char* b) {
                return static_cast<float>(static_cast<std::int16_t>(b[0] | (b[1] << 8))) / 32767.0f;
            });
            break;
        case 24:
            each([](const unsigned char* b) {
                const auto v = static_cast<std::int32_t>((static_cast<std::uint32_t>(b[0]) << 8) |
                                                         (static_cast<std::uint32_t>(b[1]) << 16) |
                                                         (static_cast<std::uint32_t>(b[2]) << 24));
                return static_cast<float>(v) / 2147483648.0f;
            });
            break;
        default:
            each([](const unsigned char* b) {
                const auto v = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                         (static_cast<std::uint32_t>(b[3]) << 24));
                return static_cast<float>(v) / 2147483648.0f;
            });
            break;
    }
    return values;
}

}  // namespace Qolibs::PcmSamples

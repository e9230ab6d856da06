#include "effects/UIGaussianBlur.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

std::vector<GrabBlur::Level> UIGaussianBlur::Levels() const {
    float scale = 0.25f;
    switch (Quality) {
        case BlurQuality::Extreme:
            scale = 0.5f;
            break;
        case BlurQuality::High:
            scale = 0.25f;
            break;
        case BlurQuality::Medium:
            scale = 0.125f;
            break;
        case BlurQuality::Low:
            scale = 0.0625f;
            break;
    }
    return {{scale, "_Grab_Temp1", "_Grab_Temp2", "_GrabBlurTexture"}};
}

const engine::FieldTable<UIGaussianBlur>& UIGaussianBlur::Fields() {
    static const auto table =
        engine::FieldTable<UIGaussianBlur>().Include(GrabBlur::Fields()).Value("Quality", &UIGaussianBlur::Quality);
    return table;
}

}  // namespace Qolibs

#include "effects/CommandBufferBlur.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

std::vector<GrabBlur::Level> CommandBufferBlur::Levels() const {
    std::vector<Level> levels;
    float scale = 0.5f;
    for (int i = 0; i < 4; ++i, scale *= 0.5f) {
        const std::string grab = std::string("_Grab").append(std::to_string(i));
        levels.push_back(
            {scale, grab + "_Temp1", grab + "_Temp2", std::string("_GrabBlurTexture_").append(std::to_string(i))});
    }
    return levels;
}

const engine::FieldTable<CommandBufferBlur>& CommandBufferBlur::Fields() {
    static const auto table = engine::FieldTable<CommandBufferBlur>().Include(GrabBlur::Fields());
    return table;
}

}  // namespace Qolibs

/*
 * Finds a queue's level name by walking a small compile-time table.
 */
#include "engine/render/RenderQueue.h"

#include <array>
#include <utility>

namespace engine {

std::optional<std::string_view> RenderQueueName(int queue) {
    static constexpr std::array<std::pair<RenderQueue, std::string_view>, 6> kNames{{
        {RenderQueue::Background, "Background"},
        {RenderQueue::Geometry, "Geometry"},
        {RenderQueue::AlphaTest, "AlphaTest"},
        {RenderQueue::GeometryLast, "GeometryLast"},
        {RenderQueue::Transparent, "Transparent"},
        {RenderQueue::Overlay, "Overlay"},
    }};
    // Only an exact match counts: 2450 gives AlphaTest, while 2451 runs off the end of the table
    // and gives nullopt.
    for (const auto& [level, name] : kNames) {
        if (static_cast<int>(level) == queue) return name;
    }
    return std::nullopt;
}

}  // namespace engine

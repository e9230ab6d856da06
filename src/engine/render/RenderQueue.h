#pragma once
// The named levels of the render queue: materials draw in queue order, and a queue that sits on
// one of these levels is known by its name in logs.
#include <optional>
#include <string_view>

namespace engine {

enum class RenderQueue {
    Background = 1000,
    Geometry = 2000,
    AlphaTest = 2450,
    GeometryLast = 2500,
    Transparent = 3000,
    Overlay = 4000,
};

// The level's name for a queue that is one; nullopt for a queue between levels.
std::optional<std::string_view> RenderQueueName(int queue);

}  // namespace engine

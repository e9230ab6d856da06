#pragma once
// The layout step for one rectangle at once, outside the canvas update: its enabled size fitters
// size it now, whether or not its object is active. Main thread only.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine

#pragma once
// A rectangular clip without the stencil: the maskable graphics below it are clipped to its
// rectangle (the intersection of every enabled RectMask2D around them), and those wholly
// outside are culled. The canvas update applies it after it comes, goes or a rectangle moves.
// Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

class RectMask2D final : public MonoBehaviour {
protected:
    void OnEnable() override { CanvasUpdateRegistry::Instance().MarkDrawOrderDirty(transform()); }
    void OnDisable() override { CanvasUpdateRegistry::Instance().MarkDrawOrderDirty(transform()); }
};

}  // namespace engine

#pragma once
// A rectangular clip without the stencil: the maskable graphics below it are clipped to its
// rectangle (the intersection of every enabled RectMask2D around them), and those wholly
// outside are culled. The canvas update applies it each time it runs. Main thread only.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class RectMask2D final : public MonoBehaviour {};

}  // namespace engine

#pragma once
// A placeholder that art puts on objects meant for mesh painting: it holds nothing and does
// nothing, so templates that name it load. Main thread only.
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class MeshPainter final : public engine::MonoBehaviour {};

}  // namespace Qolibs

#pragma once
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

// Hosts routines for code that is not a component itself.
class CoroutineBehaviour : public engine::MonoBehaviour {};

}  // namespace Qolibs

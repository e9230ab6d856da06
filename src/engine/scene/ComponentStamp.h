#pragma once
// Components coming to or leaving any object. What a component gathers from its own object's
// component list (an animator's event receivers) can only change when this count moves; a cache
// of it keeps the count and gathers again once it moved.
#include "engine/scene/ChangeStamp.h"

namespace engine {

using ComponentStamp = ChangeStamp<struct ComponentChanges>;

}  // namespace engine

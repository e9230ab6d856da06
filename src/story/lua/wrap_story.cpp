#include "story/lua/wrap_story.h"

#include "effects/lua/wrap_effects.h"

namespace Qolibs {

void RegisterStoryLua() { RegisterEffectsLua(); }

}  // namespace Qolibs

#include "story/lua/wrap_story.h"

namespace Qolibs {

void RegisterStoryLua() {}

}  // namespace Qolibs

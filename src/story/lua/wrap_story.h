#pragma once

namespace Qolibs {

// Registers the story library's types the scripts reach by name. Safe to call more than once.
void RegisterStoryLua();

}  // namespace Qolibs

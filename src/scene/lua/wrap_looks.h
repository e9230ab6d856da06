#pragma once

namespace Qolibs {

// Registers the character-look components and renderer helpers for the scripts and the
// component factory. Safe to call more than once.
void RegisterLooksLua();

}  // namespace Qolibs

#pragma once
#include <string>

namespace Qolibs {

// A name from outside (zip entries, file lists) as a path below its root: "\" read as "/",
// leading separators dropped (the system's own archives start every name with "/"). A name
// that could reach outside the root or only means something on another system (a ".." segment,
// a drive or network prefix, a NUL) throws std::runtime_error naming the reason.
std::string RelativePathBelowRoot(std::string name);

}  // namespace Qolibs

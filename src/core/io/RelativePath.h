#pragma once
#include <string>
#include <string_view>

namespace Qolibs {

// A name from outside (zip entries, file lists) as a path below its root: "\" read as "/",
// leading separators dropped (the system's own archives start every name with "/"). A name
// that could reach outside the root or only means something on another system (a ".." segment,
// a drive or network prefix, a NUL), and one that names the root itself (empty, or only
// separators and "." segments), throws std::runtime_error naming the reason.
std::string RelativePathBelowRoot(std::string name);

// The same test for a caller that leaves a refused name out: false, with an error line of
// `context` and the reason.
bool IsNameBelowRoot(const std::string& name, std::string_view context);

}  // namespace Qolibs

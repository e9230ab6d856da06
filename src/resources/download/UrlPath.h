#pragma once
#include <string>

namespace Qolibs {

// The address with every byte of its path that is not a path character (RFC 3986 pchar or "/")
// percent-encoded; an existing "%XX" stays, and so do the scheme, the authority and the query.
std::string EncodeUrlPath(const std::string& url);

}  // namespace Qolibs

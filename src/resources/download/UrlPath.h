#pragma once
#include <string>

namespace Qolibs {

// The address with every byte of its path that is not a path character (RFC 3986 pchar or "/")
// percent-encoded; an existing "%XX" stays, and so do the scheme, the authority and the query.
std::string EncodeUrlPath(const std::string& url);

// The local date and time as digits only (milliseconds included): a cache-busting query value
// that needs no encoding.
std::string LocalTimeDigits();

// Joins the two with exactly one "/"; an empty side gives the other unchanged.
std::string CombineUrls(const std::string& baseUrl, const std::string& relativeUrl);

}  // namespace Qolibs

#pragma once
#include <string>
#include <vector>

namespace qocontent {

// content build SRC OUT [--version CODE] [--modules TABLE] [--hashed-list]: the content
// server's tree for the loose files under SRC: "version/version.json", the file list under its
// plain or hashed name, and every file under its hash-tagged name. TABLE is a JSON object of
// path prefixes and module numbers (the longest matching prefix decides; otherwise module 0).
int ContentCommand(const std::vector<std::string>& args);

}  // namespace qocontent

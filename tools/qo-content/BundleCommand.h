#pragma once
// "bundle build DIR OUT": every file below DIR becomes an asset of one bundle file, named by its
// file name, its kind taken from its extension. "bundle protect --offset|--chunks [--key KEY]
// [--settings FILE] IN OUT": writes the offset-prefixed or the RC4-chunked layout under the
// build-time key (default: the settings' key). "bundle list FILE": the assets of a plain or
// offset-prefixed bundle file, one "name<TAB>kind<TAB>bytes" line each.
#include <string>
#include <vector>

namespace qocontent {

int BundleCommand(const std::vector<std::string>& args);
// Writes the bundle of the files below dir; the names of its assets.
std::vector<std::string> BuildBundle(const std::string& dir, const std::string& out);

}  // namespace qocontent

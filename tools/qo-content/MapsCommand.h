#pragma once
// "maps build SRC OUT": a content source folder with one subfolder per bundle (the folder's name
// is the bundle's name, the files' paths inside it are the asset paths) becomes the bundle files
// and the two bundle maps "ResPathMappingAB.b" and "ABArelations.b" in OUT. An optional
// "bundles.json" in SRC gives bundles their relation records:
//   {"ui.k": {"depends": ["common.k"], "startup": false, "native": false}}
// Bundles it does not name get a record without dependencies or flags.
#include <string>
#include <vector>

namespace qocontent {

int MapsCommand(const std::vector<std::string>& args);

}  // namespace qocontent

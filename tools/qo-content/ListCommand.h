#pragma once
// "list dump FILE": a file list or bundle map (any of the four dictionary kinds, recognised from
// the file) as a JSON object from key to record, fields named as in the record classes.
// "list make --kind string|file|zip|bundle JSON OUT": the object file of such a JSON object,
// entries in the JSON's order.
#include <string>
#include <vector>

namespace qocontent {

int ListCommand(const std::vector<std::string>& args);

}  // namespace qocontent

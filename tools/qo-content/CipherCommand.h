#pragma once
// "encrypt|decrypt --key common|protocol [--settings FILE] IN OUT": DES under the script and
// data key or the game-server key, derived from the settings' seeds.
#include <string>
#include <vector>

namespace qocontent {

int CipherCommand(bool encrypt, const std::vector<std::string>& args);

}  // namespace qocontent

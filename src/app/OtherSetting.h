#pragma once
#include <functional>
#include <string>

namespace qoclient {

// Game.OtherSetting: builds the asset loader (the bundle loader in players and in editor runs that
// load bundles, the editor loader otherwise), installs it behind ResMgr with the start-up bundles,
// puts loader and cache on the tick list, points the animation and material components at ResMgr,
// then loads the sensitive-word list and the module split table; the callback hears whether
// both loaded. Any failure on that road, the callback's own included, opens the alert
// "A failure has occurred. Reloading resources...".
void OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack);

}  // namespace qoclient

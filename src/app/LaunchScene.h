#pragma once

namespace qoclient {

// Builds the launch scene: "[LAUNCH]" carrying the launch component, and "GameLaunch" with the
// user-interface root and the places of the progress screen and the alert box.
void BuildLaunchScene();

}  // namespace qoclient

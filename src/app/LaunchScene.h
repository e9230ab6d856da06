#pragma once

namespace qoclient {

// Installs the launch's providers, each library's in building order (resources, net, scene, ui),
// then the client's own: the launch screen below and the asset set-up; the libraries' quit steps
// are registered in the same order.
void InstallLaunchProviders();

// Builds the launch scene, whose progress screen and alert box the launch screen finds:
// "[LAUNCH]" carrying the launch component and its canvas scaler, and "GameLaunch", carrying the audio mixer switch
// (its mixer holds the snapshots of the setting audio.snapshots), with the user-interface root
// "[UI_ROOT]" (an overlay canvas with its scaler), which holds, the first two hidden until the
// launch opens them:
//   SPLASH     the progress screen: "Roll" (the spinning icon) and "TextStep" (the step line)
//   ALERT_TIP  the alert box: "TextTitle", "TextContent", and the buttons "BtnClose",
//              "BtnCancel" and "BtnConfirm", the last two with their label "Text"
//   MSG        the empty container of the toasts
// The event system comes with the panel manager, which the launch installs.
// When QOCLIENT_PRESS is set ("Confirm@30" or "Confirm@30,Cancel@60"), each named alert button
// is pressed at that frame as a player would; whole-client tests use it.
void BuildLaunchScene();

}  // namespace qoclient

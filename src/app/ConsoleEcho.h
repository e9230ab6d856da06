#pragma once

namespace qoclient {

// Prints the engine's log lines to the terminal: warnings, errors and exceptions always, info
// lines and stack traces only when verbose.
void InstallConsoleEcho(bool verbose);

}  // namespace qoclient

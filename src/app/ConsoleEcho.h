#pragma once

namespace qoclient {

// Prints the engine's log lines to the terminal: warnings, errors and exceptions always, info
// lines and stack traces (a Lua error's traceback among them) only when verbose. Counts the error lines (errors, assertions and
// exceptions) of every thread as it goes.
void InstallConsoleEcho(bool verbose);
// The error lines logged since the echo was installed.
long LoggedErrors();

}  // namespace qoclient

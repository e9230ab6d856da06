#pragma once

namespace qoclient {

// The whole client: command line, settings, launch scene and frame loop. Returns the exit status:
// 0 after a normal end; 1 when the scripts could not start or, with --fail-on-error, an error
// line was logged; 2 for a command line, game folder or settings file that cannot run.
int RunClient(int argc, char** argv);

}  // namespace qoclient

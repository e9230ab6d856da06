#pragma once

namespace qoclient {

// The whole client: command line, settings, launch scene and frame loop. Returns the exit status:
// 0 after a normal end, 2 for a command line or settings file that cannot run.
int RunClient(int argc, char** argv);

}  // namespace qoclient

#pragma once
// Runs an outside tool for a check that compares our formats with an implementation outside the
// project; a test skips when the tool is missing.
#include <cstdio>
#include <string>

namespace qotest {

struct ToolRun {
    int status = -1;     // as pclose reports it; 0 for a clean exit
    std::string output;  // standard output (append " 2>&1" to the command for the errors too)
};

inline ToolRun Shell(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
    run.status = pclose(pipe);
    return run;
}

inline bool HaveTool(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1").status == 0; }

}  // namespace qotest

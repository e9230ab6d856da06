#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"

namespace qoclient {

struct Options {
    std::string gameDir;
    std::string dataDir;
    std::optional<long> frames;
    std::optional<double> seconds;
    bool fixedStep = false;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop;
    bool editor = false;
    std::string settingsFile;
    bool logPlain = false;
    bool verbose = false;
    bool failOnError = false;
    bool help = false;
    bool version = false;
};

// Thrown for a command line that cannot run; the message is one line for the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options ParseCommandLine(const std::vector<std::string>& args);
// The synopsis, every option with one line each, and the exit statuses (--help).
std::string HelpText();
// The per-user folder used when --data is not given.
std::string DefaultDataDir();

}  // namespace qoclient

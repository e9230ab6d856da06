/*
 * Turns the argument list into an Options value and supplies the help text and the default data
 * folder. ParseCommandLine walks the list once from left to right, and NextValue moves its index
 * past each value it takes, so the loop only ever sees option names. The helpers report bad input
 * by throwing UsageError, which leaves the caller with either a complete Options or none. Rules
 * that span several options wait until the loop is done, so the order of the arguments does not
 * matter to them.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <stdexcept>

namespace qoclient {
namespace {

// Advances the caller's index, so the loop resumes after the value. The value is taken as it
// stands, even if it begins with a dash. The result refers into `args` and lives only as long as
// that vector.
const std::string& NextValue(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw UsageError("option " + args[i] + " needs a value");
    return args[++i];
}

// The whole text must be the number: for "12x" stol uses 2 of 3 characters, and for "1.5" only 1,
// so both are refused.
long ParseFrames(const std::string& text) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        // Text without a number, or one too large for long, ends up here. Empty text then matches
        // on length, 0 against 0, and is refused because value is still 0.
        used = 0;
    }
    if (used != text.size() || value <= 0) throw UsageError("--frames needs a positive whole number, not '" + text + "'");
    return value;
}

double ParseSeconds(const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as !(value > 0) because stod also reads "nan", for which value <= 0 would be false
    // and let it pass.
    if (used != text.size() || !(value > 0)) throw UsageError("--seconds needs a positive number, not '" + text + "'");
    return value;
}

// Matches exact lower-case names, so "Android" is refused.
engine::RuntimePlatform ParsePlatform(const std::string& text) {
    if (text == "desktop") return engine::RuntimePlatform::Desktop;
    if (text == "android") return engine::RuntimePlatform::Android;
    if (text == "ios") return engine::RuntimePlatform::IOS;
    throw UsageError("--platform takes desktop, android or ios, not '" + text + "'");
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own element, so it still names the option after NextValue has
        // moved `i`.
        const std::string& arg = args[i];
        if (arg == "--game") {
            options.gameDir = NextValue(args, i);
        } else if (arg == "--data") {
            options.dataDir = NextValue(args, i);
        } else if (arg == "--frames") {
            // A repeated option overwrites the earlier value: "--frames 5 --frames 9" runs with 9.
            options.frames = ParseFrames(NextValue(args, i));
        } else if (arg == "--seconds") {
            options.seconds = ParseSeconds(NextValue(args, i));
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--platform") {
            options.platform = ParsePlatform(NextValue(args, i));
        } else if (arg == "--editor") {
            options.editor = true;
        } else if (arg == "--settings") {
            options.settingsFile = NextValue(args, i);
        } else if (arg == "--log-plain") {
            options.logPlain = true;
        } else if (arg == "-v" || arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--fail-on-error") {
            options.failOnError = true;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing goes on after this, so a bad argument later in the list still throws instead
            // of showing the help.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            // Bare words land here too, so the game folder cannot be given without --game.
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (!options.help && !options.version && options.gameDir.empty()) throw UsageError("--game DIR is required");
    // An explicit empty --data is treated like a missing one.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}

// Written by hand and not tied to the parser: a new option needs a branch in ParseCommandLine and
// a line here, and a changed default folder has to be repeated in the text.
std::string HelpText() {
    return "usage: qoclient --game DIR [--data DIR] [--frames N] [--seconds S] [--fixed-step]\n"
           "                [--platform desktop|android|ios] [--editor] [--settings FILE]\n"
           "                [--log-plain] [--fail-on-error] [-v]\n"
           "       qoclient --help | --version\n"
           "\n"
           "Runs the game's Lua scripts on the headless player.\n"
           "\n"
           "  --game DIR        the packaged content: the streaming root, with LuaScripts/\n"
           "  --data DIR        the persistent root (default $XDG_DATA_HOME/qoclient or ~/.local/share/qoclient)\n"
           "  --frames N        stop after N frames (with --seconds, whichever comes first)\n"
           "  --seconds S       stop after S seconds of unscaled frame time\n"
           "  --fixed-step      advance every frame by exactly 1/60 s, as fast as possible (for tests)\n"
           "  --platform P      desktop (the default), or simulate the android or ios branches\n"
           "  --editor          behave as an editor run\n"
           "  --settings FILE   values otherwise built in: TOML, or JSON if it opens with \"{\" (keys: settings.example.toml)\n"
           "  --log-plain       write the log file unscrambled\n"
           "  --fail-on-error   exit 1 when any error line was logged during the run\n"
           "  -v, --verbose     print info lines and stack traces too (warnings and errors always print)\n"
           "  -h, --help        print this help\n"
           "  --version         print the version\n"
           "\n"
           "Exit status: 0 after a run; 1 when the scripts could not start (no Main, a compile error,\n"
           "no main, or main raised) or, with --fail-on-error, an error was logged; 2 for a command\n"
           "line, game folder or settings file that cannot run.\n";
}

// Only builds the path; RunClient creates the folder. A variable that is set but empty counts as
// unset, so an empty XDG_DATA_HOME with HOME=/home/u gives "/home/u/.local/share/qoclient".
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/qoclient";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/qoclient";
    }
    // With neither variable the path is relative, so the data lands under the working directory of
    // the run.
    return ".qoclient";
}

}  // namespace qoclient

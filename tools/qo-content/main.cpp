// qo-content: build and inspect content files. Help and version go to standard output with exit
// status 0; bad arguments or unreadable input give one line on standard error and exit status 2.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "BundleCommand.h"
#include "CipherCommand.h"
#include "ContentCommand.h"
#include "ListCommand.h"
#include "MapsCommand.h"
#include "Md5Command.h"
#include "UsageError.h"
#include "engine/runtime/Debug.h"
#include "qo/BuildVersion.h"

namespace {

using Args = std::vector<std::string>;

// The text pointers refer to string literals, which live as long as the program.
struct Command {
    const char* name;
    const char* synopsis;  // its forms, one per line, after "qo-content "
    const char* summary;   // one line, for the list of commands
    const char* details;   // what it reads and writes, and its options
    // Gets the arguments after the command's name and answers the exit status; failures are
    // thrown. A plain function pointer, so a lambda used here must not capture.
    int (*run)(const Args&);
};

// The table drives both lookup and help, so a new command needs only a new row here. Rows appear
// in the help in this order, and names must be unique because Find stops at the first match.
const Command kCommands[] = {
    {"list", "list dump FILE\nlist make --kind string|file|zip|bundle JSON OUT",
     "dump a file list or bundle map as JSON, or make one from JSON",
     "dump: the object file (any of the four dictionary kinds, recognised from the file) as a JSON\n"
     "object from key to record, fields named as in the record classes.\n"
     "make: the object file of such a JSON object, entries in the JSON's order; --kind names the\n"
     "values: strings, file records, zip package records or bundle records.\n",
     &qocontent::ListCommand},
    {"encrypt", "encrypt --key common|protocol [--settings FILE] IN OUT",
     "DES-encipher a file under the script key or the game-server key",
     "--key common: the key of scripts and data files; --key protocol: the game server's key. Both\n"
     "are derived from the seeds of the settings file (default: the built-in seeds).\n",
     [](const Args& args) { return qocontent::CipherCommand(true, args); }},
    {"decrypt", "decrypt --key common|protocol [--settings FILE] IN OUT",
     "DES-decipher a file under the script key or the game-server key",
     "The keys as for encrypt. Input that does not decipher under the key is refused.\n",
     [](const Args& args) { return qocontent::CipherCommand(false, args); }},
    {"md5", "md5 FILE...", "print each file's MD5 digest as md5sum does",
     "One \"digest  name\" line per file, in the order given.\n", &qocontent::Md5Command},
    {"bundle",
     "bundle build DIR OUT\nbundle protect --offset|--chunks [--key KEY] [--settings FILE] IN OUT\nbundle list FILE",
     "build a bundle file from a folder, protect one, or list its assets",
     "build: every file below DIR becomes an asset named by its file name, its kind taken from its\n"
     "extension.\n"
     "protect: the offset-prefixed (--offset) or RC4-chunked (--chunks) layout under the build key\n"
     "(--key, default the settings' bundle.build_key).\n"
     "list: the assets of a plain or offset-prefixed bundle, one \"name<TAB>kind<TAB>bytes\" line each.\n",
     &qocontent::BundleCommand},
    {"maps", "maps build SRC OUT", "build the bundles and the two bundle maps of a content source folder",
     "Each subfolder of SRC is one bundle, named as the folder, its files' paths inside it the asset\n"
     "paths; OUT gets the bundle files, ResPathMappingAB.b and ABArelations.b. An optional\n"
     "SRC/bundles.json gives bundles their records:\n"
     "  {\"ui.k\": {\"depends\": [\"common.k\"], \"startup\": false, \"native\": false}}\n",
     &qocontent::MapsCommand},
    {"content",
     "content build SRC OUT [--version CODE] [--modules TABLE] [--hashed-list]\n"
     "                [--sub-zip TABLE] [--core-zip N]... [--package-bytes N=FILE]...",
     "build the content server's tree of a folder: version, file list, hash-named files, packages",
     "OUT gets version/version.json, the file list (under a hash-tagged name with --hashed-list)\n"
     "and every file under SRC by its hash-tagged name.\n"
     "  --version CODE         the package version (default 1000000)\n"
     "  --modules TABLE        JSON object of path prefixes and module numbers (longest prefix wins)\n"
     "  --sub-zip TABLE        JSON object of path prefixes and package numbers: builds subZip/\n"
     "  --core-zip N           package N is a core package (repeatable)\n"
     "  --package-bytes N=FILE serve FILE as package N (damaged-package fixtures; repeatable)\n",
     &qocontent::ContentCommand},
};

// The match is exact and case-sensitive. The pointer refers into the static table, so it stays
// valid and must not be freed; null means there is no such command.
const Command* Find(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

void PrintHelp() {
    std::cout << "usage: qo-content COMMAND ARGS...\n"
                 "       qo-content help COMMAND | COMMAND --help | --help | --version\n\n"
                 "Builds and inspects content: file lists, bundles and bundle maps, content-server trees,\n"
                 "enciphered scripts, digests.\n\n";
    for (const Command& command : kCommands) {
        // Pads names to ten columns: "list" gets 6 spaces and "encrypt" 3, so the summaries line
        // up. A name must not exceed ten characters, since the unsigned subtraction would wrap to
        // a huge count.
        std::cout << "  " << command.name << std::string(10 - std::string(command.name).size(), ' ') << command.summary << '\n';
    }
    std::cout << "  help      describe one command\n\n"
                 "Errors print one line on standard error and exit with status 2.\n";
}

// Prints the synopsis line by line, with "usage: " before the first line and seven spaces before
// later ones, so that the program name lines up.
void PrintHelp(const Command& command) {
    const std::string synopsis = command.synopsis;
    std::cout << "usage: ";
    for (std::size_t start = 0; start < synopsis.size();) {
        // The last line has no newline, so find answers npos and min turns that into the text's
        // length.
        const std::size_t end = std::min(synopsis.find('\n', start), synopsis.size());
        std::cout << (start == 0 ? "" : "       ") << "qo-content " << synopsis.substr(start, end - start) << '\n';
        // Skips the newline. For "list dump FILE\nlist make ..." the first end is 14 and the next
        // start 15; after the last line start lies past the size, which ends the loop.
        start = end + 1;
    }
    std::cout << '\n' << command.summary << ".\n\n" << command.details;
}

// Looks at every position, so "md5 a.bin -h" prints the help of md5 and hashes nothing. As a
// result, no command can receive a file or value spelled "-h" or "--help".
bool AsksForHelp(const Args& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// Global options are tried first, then the command is looked up, then help is told apart from a
// real run. An unknown command is therefore an error even when --help follows it.
int Run(const Args& args) {
    if (args.empty()) throw qocontent::UsageError("no command given; qo-content --help lists them");
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        PrintHelp();
        return 0;
    }
    // Only the first argument counts here, so the --version option of "content build" still
    // reaches its own parser.
    if (args[0] == "--version") {
        std::cout << "qo-content " << QO_VERSION_TEXT << '\n';
        return 0;
    }
    const bool help = args[0] == "help";
    // A lone "help" was answered above, so after this test exactly one name follows it and args[1]
    // below exists.
    if (help && args.size() > 2) throw qocontent::UsageError("help takes one COMMAND");
    const std::string& name = help ? args[1] : args[0];
    const Command* command = Find(name);
    if (command == nullptr) throw qocontent::UsageError("unknown command '" + name + "'; qo-content --help lists them");
    // Drops the command's name. In the help form this still holds the name asked about, but the
    // help flag is tested first and the list is then not passed on.
    const Args rest(args.begin() + 1, args.end());
    if (help || AsksForHelp(rest)) {
        PrintHelp(*command);
        return 0;
    }
    return command->run(rest);
}

}  // namespace

// Turns whatever a command throws into the error line and status 2, so commands need no error
// output of their own. Not only UsageError is covered: filesystem, JSON and runtime errors derive
// from std::exception and end the same way. Output printed before the failure stays.
int main(int argc, char** argv) {
    // The framework's own log lines would only repeat what the error line says.
    engine::Debug::SetConsoleEnabled(false);
    try {
        // The program's own name is left out, so args[0] in Run is the command.
        return Run(Args(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "qo-content: " << error.what() << '\n';
        return 2;
    }
}

// qo-content: build and inspect content files. Bad arguments or unreadable input: one line on
// standard error and exit status 2.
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

namespace {

constexpr const char* kUsage =
    "usage: qo-content list dump FILE | list make --kind string|file|zip|bundle JSON OUT | "
    "encrypt|decrypt --key common|protocol [--settings FILE] IN OUT | md5 FILE... | "
    "bundle build DIR OUT | bundle protect --offset|--chunks [--key KEY] [--settings FILE] IN OUT | "
    "bundle list FILE | maps build SRC OUT | "
    "content build SRC OUT [--version CODE] [--modules TABLE] [--hashed-list]";

int Run(const std::vector<std::string>& args) {
    if (args.empty()) throw qocontent::UsageError(kUsage);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "list") return qocontent::ListCommand(rest);
    if (args[0] == "encrypt" || args[0] == "decrypt") return qocontent::CipherCommand(args[0] == "encrypt", rest);
    if (args[0] == "md5") return qocontent::Md5Command(rest);
    if (args[0] == "bundle") return qocontent::BundleCommand(rest);
    if (args[0] == "maps") return qocontent::MapsCommand(rest);
    if (args[0] == "content") return qocontent::ContentCommand(rest);
    throw qocontent::UsageError("unknown command '" + args[0] + "'; " + kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    // The framework's own log lines would only repeat what the error line says.
    engine::Debug::SetConsoleEnabled(false);
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "qo-content: " << error.what() << '\n';
        return 2;
    }
}

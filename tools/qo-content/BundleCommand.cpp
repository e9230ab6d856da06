#include "BundleCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "UsageError.h"
#include "core/io/BinaryUtil.h"
#include "core/config/Settings.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "resources/bundle/ABStream.h"

namespace qocontent {
namespace {

namespace fs = std::filesystem;

int Build(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("bundle build needs DIR OUT");
    if (!fs::is_directory(args[0])) throw UsageError("not a folder: " + args[0]);
    BuildBundle(args[0], args[1]);
    return 0;
}

int Protect(const std::vector<std::string>& args) {
    std::string layout;
    std::string key;
    bool keyGiven = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--offset" || args[i] == "--chunks") layout = args[i];
        else if (args[i] == "--key" && i + 1 < args.size()) key = args[++i], keyGiven = true;
        else if (args[i] == "--settings" && i + 1 < args.size()) Qolibs::Settings::Instance().LoadFile(args[++i]);
        else files.push_back(args[i]);
    }
    if (layout.empty() || files.size() != 2) throw UsageError("bundle protect needs --offset|--chunks IN OUT");
    if (!fs::is_regular_file(files[0]) || fs::file_size(files[0]) == 0) throw UsageError("cannot read " + files[0]);
    if (!keyGiven) key = Qolibs::Settings::Instance().BundleBuildKey();
    const int prefix = Qolibs::ABStream::GetOffset(key, fs::path(files[0]).stem().string());
    if (layout == "--offset" && fs::file_size(files[0]) < static_cast<std::uintmax_t>(prefix)) {
        throw UsageError(files[0] + " is shorter than its " + std::to_string(prefix) + "-byte prefix");
    }
    if (layout == "--offset") Qolibs::ABStream::Offset(files[0], files[1], key);
    else Qolibs::ABStream::Encrypt(files[0], files[1], key);
    Qolibs::ABStream::SetEncryptKey("");
    return 0;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError("bundle list needs FILE");
    const std::string& file = args[0];
    const auto offset = static_cast<std::uint64_t>(
        Qolibs::ABStream::GetOffset(Qolibs::Settings::Instance().BundleBuildKey(), fs::path(file).stem().string()));
    auto bundle = engine::AssetBundle::LoadFromFile(file, offset);
    if (!bundle) bundle = engine::AssetBundle::LoadFromFile(file, 0);
    if (!bundle) throw UsageError(file + ": not a bundle file");
    for (const auto& entry : bundle->index()) {
        std::cout << entry.name << '\t' << engine::AssetKindName(entry.kind) << '\t' << entry.length << '\n';
    }
    bundle->Unload(true);
    return 0;
}

}  // namespace

std::vector<std::string> BuildBundle(const std::string& dir, const std::string& out) {
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<engine::BundleSource> assets;
    std::vector<std::string> names;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (std::find(names.begin(), names.end(), name) != names.end()) throw UsageError("two assets named " + name + " in " + dir);
        names.push_back(name);
        assets.push_back({name, engine::AssetKindOfFile(name), Qolibs::BinaryUtil::FileToByte(file.string())});
    }
    const auto folder = fs::path(out).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    Qolibs::BinaryUtil::ByteToFile(engine::BundleFormat::Write(assets), out);
    return names;
}

int BundleCommand(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("usage: qo-content bundle build DIR OUT | bundle protect --offset|--chunks IN OUT | bundle list FILE");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "build") return Build(rest);
    if (args[0] == "protect") return Protect(rest);
    if (args[0] == "list") return List(rest);
    throw UsageError("unknown bundle command '" + args[0] + "'");
}

}  // namespace qocontent

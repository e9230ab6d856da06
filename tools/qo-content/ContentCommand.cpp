/*
 * Publishes a source folder as a tree a content server can hand out. The options are parsed first;
 * then the regular files are sorted, hashed, recorded in one list and copied under names that
 * carry their digest. The finished list is serialised, and its digest and size go into the version
 * record, so the record comes after the list. With a package table, the same in-memory list goes
 * on to BuildSubZips, so package entries start from the digests computed here.
 */
#include "ContentCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "SubZipBuild.h"
#include "UsageError.h"
#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/crypto/MD5Util.h"
#include "core/io/PathUtil.h"

namespace qocontent {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: qo-content content build SRC OUT [--version CODE] [--modules TABLE] [--hashed-list] [--sub-zip TABLE] [--core-zip N]... [--package-bytes N=FILE]...";

// Options left out keep these defaults: an empty module table puts files in module 0, and an empty
// package table means no packages are built.
struct Options {
    fs::path source;
    fs::path out;
    int version = 1000000;
    std::map<std::string, int> modules;
    bool hashedList = false;
    SubZipPlan subZips;
};

// The whole text must be a number that fits an int: "12" and "-3" pass, while "", "+5" and "12x"
// are refused. from_chars stops at the first character it cannot use, hence the comparison with
// the end of the text.
int ParseInt(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw UsageError(what + " must be an integer: " + text);
    return value;
}

// A JSON object of file-name prefixes and numbers (module or package numbers).
std::map<std::string, int> ReadModuleTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw UsageError("cannot read " + path);
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object,
    // so the next test refuses it as well.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) throw UsageError(path + " is not a JSON object of prefixes and module numbers");
    std::map<std::string, int> modules;
    for (const auto& [prefix, module] : table.items()) {
        if (!module.is_number_integer()) throw UsageError("module of " + prefix + " is not an integer");
        modules[prefix] = module.get<int>();
    }
    return modules;
}

Options Parse(const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "build") throw UsageError(kUsage);
    Options options;
    options.source = args[1];
    options.out = args[2];
    for (std::size_t i = 3; i < args.size(); ++i) {
        // Answers the option's value and moves i onto it, so the loop does not read the value as
        // an option. It must be called exactly once per option that takes a value.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value; " + kUsage);
            return args[++i];
        };
        if (args[i] == "--version") options.version = ParseInt(value(), "--version");
        else if (args[i] == "--modules") options.modules = ReadModuleTable(value());
        else if (args[i] == "--hashed-list") options.hashedList = true;
        else if (args[i] == "--sub-zip") options.subZips.packageOfPrefix = ReadModuleTable(value());
        else if (args[i] == "--package-bytes") {
            // A package served as the given bytes instead of the archive built from the source:
            // damaged-package fixtures whose list still describes the bytes served.
            const std::string& spec = value();
            // The first '=' splits the pair, so the path may hold more of them: "3=a=b.zip" means
            // package 3 and file "a=b.zip". A repeated number keeps its last file.
            const std::size_t equals = spec.find('=');
            if (equals == std::string::npos) throw UsageError("--package-bytes needs N=FILE: " + spec);
            options.subZips.packageBytes[ParseInt(spec.substr(0, equals), "--package-bytes")] = spec.substr(equals + 1);
        } else if (args[i] == "--core-zip") options.subZips.corePackages.insert(ParseInt(value(), "--core-zip"));
        else throw UsageError("unknown option " + args[i] + "; " + kUsage);
    }
    // Copied after the loop so that --hashed-list works at any position among the options.
    options.subZips.hashedList = options.hashedList;
    if (!fs::is_directory(options.source)) throw UsageError("not a folder: " + options.source.string());
    return options;
}

// Longest prefix wins: with {"ui/": 1, "ui/shop/": 2}, "ui/shop/a.k" gets module 2 and "ui/b.k"
// module 1.
int ModuleOf(const std::map<std::string, int>& modules, const std::string& name) {
    int module = 0;
    std::size_t longest = 0;
    for (const auto& [prefix, number] : modules) {
        // The >= lets an empty prefix match at length 0 and so act as the table's default. Two
        // different prefixes of equal length cannot both match one name, so there are no ties.
        if (name.starts_with(prefix) && prefix.size() >= longest) {
            longest = prefix.size();
            module = number;
        }
    }
    return module;
}

int FileTypeOf(const std::string& name) {
    if (name.ends_with(Qolibs::AssetSetting::LuaSuffix)) return 1;  // LuaFile
    if (name.ends_with(Qolibs::AssetSetting::ABSuffix)) return 2;   // AB
    return 0;                                                       // Config
}

// Local time, so the text depends on the machine's time zone, and two builds of the same source
// differ in it.
std::string PackTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 14 digits for a four-digit year, plus the terminating null.
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

// Makes the parent folders first, since an output stream creates none. A path that cannot be
// opened leaves the stream failed, which the test after the write catches.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int ContentCommand(const std::vector<std::string>& args) {
    const Options options = Parse(args);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(options.source)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the list, and so its digest, the same
    // order for the same source.
    std::sort(files.begin(), files.end());

    Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo> list;
    for (const fs::path& file : files) {
        // Relative with forward slashes: this name is the list's key and is what the prefixes of
        // both tables are matched against.
        const std::string name = fs::relative(file, options.source).generic_string();
        const std::string md5 = Qolibs::MD5Util::GetMd5ByFile(file.string());
        Qolibs::FileVersionVo vo;
        vo.Name = name;
        vo.TotalSize = static_cast<std::int64_t>(fs::file_size(file));
        vo.CheckMd5 = md5;
        vo.FileMd5 = md5;
        vo.FileType = FileTypeOf(name);
        vo.ModuleType = ModuleOf(options.modules, name);
        list.Add(name, vo);
        // The digest is part of the served name, so changed content gets a new path instead of
        // replacing the old file.
        const fs::path served = options.out / Qolibs::PathUtil::GetPathAppendHash(name, md5);
        fs::create_directories(served.parent_path());
        fs::copy_file(file, served, fs::copy_options::overwrite_existing);
    }

    // The digest, the size and the written file all come from these same bytes, so the version
    // record describes exactly the list that is served.
    const std::string listBytes = Qolibs::BinaryUtil::ToObjectBytes(list);
    const std::string listMd5 = Qolibs::MD5Util::GetMD5ByString(listBytes);
    const std::string plainName(Qolibs::AssetSetting::FileListName);
    const std::string listName = options.hashedList ? Qolibs::PathUtil::GetPathAppendHash(plainName, listMd5) : plainName;
    const fs::path versionDir = options.out / std::string(Qolibs::AssetSetting::CdnVersionDir);
    WriteBytes(versionDir / listName, listBytes);

    // Numbers are stored as strings too. isNeedLoadZip turns "1" as soon as the package table has
    // an entry, even if no file matches it, and the hashed-name field stays empty when the list
    // has its plain name.
    nlohmann::ordered_json version = {
        {"packageVersion", std::to_string(options.version)},
        {"packageProjectVersion", ""},
        {"packageArtVersion", ""},
        {"prefix_version_str", ""},
        {"fileListAppendHashNameKey", options.hashedList ? listName : ""},
        {"versionFileListMd5", listMd5},
        {"versionFileListSize", std::to_string(listBytes.size())},
        {"isNeedLoadZip", options.subZips.packageOfPrefix.empty() ? "0" : "1"},
        {"packTime", PackTime()},
    };
    WriteBytes(versionDir / std::string(Qolibs::AssetSetting::VersionJsonName), version.dump(1, '\t'));
    if (!options.subZips.packageOfPrefix.empty()) {
        const int packages = BuildSubZips(options.source, list, options.out, options.version, options.subZips);
        std::cout << packages << " packages in " << Qolibs::AssetSetting::SubZipDir << '\n';
    }
    std::cout << files.size() << " files, list " << listName << " (" << listBytes.size() << " bytes), version "
              << options.version << '\n';
    return 0;
}

}  // namespace qocontent

/*
 * Converts serialised dictionaries to JSON and back. Dumping reads the value type's name out of
 * the file and uses it to pick the template instance that decodes the records, while making takes
 * that choice from --kind, as JSON does not say which record class is meant. Both directions go
 * through BinaryUtil, and unusable input ends as a UsageError that main prints.
 */
#include "ListCommand.h"

#include <filesystem>
#include <iostream>

#include "UsageError.h"
#include "core/data/ABundleInfoVO.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/data/ZipVersionVo.h"
#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfReader.h"

namespace qocontent {
namespace {

using Qolibs::BinaryUtil;

std::string ReadFile(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) throw UsageError("cannot read " + path);
    return BinaryUtil::FileToByte(path);
}

// The ordered JSON type keeps the dictionary's entry order. Nothing is printed until all entries
// are converted, so a decoding failure leaves standard output empty.
template <class V>
void Dump(const std::string& bytes) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : BinaryUtil::FromObjectBytes<V>(bytes)) json[key] = value;
    std::cout << json.dump(2) << '\n';
}

// The JSON is read and converted in full before the output is written, so bad input does not touch
// an existing output file.
template <class V>
void Make(const std::string& jsonPath, const std::string& out) {
    const auto dict = BinaryUtil::DeserializeStringToDictionary<V>(ReadFile(jsonPath));
    if (!BinaryUtil::Serialize(dict, out)) throw UsageError("cannot write " + out);
}

// The try block spans both the look at the value type and the full decoding inside Dump, so a file
// that is damaged further on gets the same path-prefixed error as one of a foreign format.
int DumpCommand(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::string valueType;
    try {
        valueType = engine::NrbfReader::DictionaryValueType(bytes);
        if (valueType == "System.String") Dump<std::string>(bytes);
        else if (valueType == "Qolibs.FileVersionVo") Dump<Qolibs::FileVersionVo>(bytes);
        else if (valueType == "Qolibs.ZipVersionVo") Dump<Qolibs::ZipVersionVo>(bytes);
        else if (valueType == "Qolibs.ABundleInfoVO") Dump<Qolibs::ABundleInfoVO>(bytes);
        else throw UsageError(path + ": a dictionary of unknown values " + valueType);
    } catch (const engine::NrbfException& error) {
        throw UsageError(path + ": not a file list or bundle map: " + error.what());
    }
    return 0;
}

// Options and paths may come in any order, and a repeated --kind keeps the last value. Without
// --kind the kind stays empty and ends in the final error.
int MakeCommand(const std::vector<std::string>& args) {
    std::string kind;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind" && i + 1 < args.size()) kind = args[++i];
        else if (args[i].rfind("--", 0) == 0) throw UsageError("unknown option '" + args[i] + "'");
        else files.push_back(args[i]);
    }
    if (files.size() != 2) throw UsageError("list make needs --kind KIND JSON OUT");
    if (kind == "string") Make<std::string>(files[0], files[1]);
    else if (kind == "file") Make<Qolibs::FileVersionVo>(files[0], files[1]);
    else if (kind == "zip") Make<Qolibs::ZipVersionVo>(files[0], files[1]);
    else if (kind == "bundle") Make<Qolibs::ABundleInfoVO>(files[0], files[1]);
    else throw UsageError("--kind must be string, file, zip or bundle");
    return 0;
}

}  // namespace

// The subcommand word is cut off before MakeCommand sees the arguments; otherwise it would count
// as one of the two paths.
int ListCommand(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dump") return DumpCommand(args[1]);
    if (!args.empty() && args[0] == "make") return MakeCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    throw UsageError("usage: qo-content list dump FILE | list make --kind string|file|zip|bundle JSON OUT");
}

}  // namespace qocontent

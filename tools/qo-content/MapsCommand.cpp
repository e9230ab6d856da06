/*
 * Builds one bundle per direct subfolder and gathers, across all of them, a map from asset path to
 * bundle and a map from bundle to relation record. The relations are read first, so a malformed
 * relations file stops the run before any bundle is built. The maps are written last, once asset
 * paths have proved unique and the named bundles have proved to exist.
 */
#include "MapsCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BundleCommand.h"
#include "UsageError.h"
#include "core/data/ABundleInfoVO.h"
#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"

namespace qocontent {
namespace {

namespace fs = std::filesystem;

// A missing file counts as an empty object.
nlohmann::json ReadRelations(const fs::path& src) {
    const fs::path file = src / "bundles.json";
    if (!fs::exists(file)) return nlohmann::json::object();
    try {
        std::ifstream in(file);
        auto json = nlohmann::json::parse(in);
        // Thrown inside the try on purpose: the handler below catches it too and puts the file's
        // path in front.
        if (!json.is_object()) throw UsageError("not a JSON object");
        return json;
    } catch (const std::exception& error) {
        throw UsageError(file.string() + ": " + error.what());
    }
}

// A bundle without an entry gets a default record, and an absent field means no dependencies or
// false. An entry or field of the wrong JSON type throws from the JSON library and reaches main's
// handler.
Qolibs::ABundleInfoVO RecordOf(const nlohmann::json& relations, const std::string& bundle) {
    Qolibs::ABundleInfoVO info;
    const auto found = relations.find(bundle);
    if (found == relations.end()) return info;
    if (found->contains("depends")) info.mDependsABs = found->at("depends").get<std::vector<std::string>>();
    info.mIsStartupLoad = found->value("startup", false);
    info.mIsNative = found->value("native", false);
    return info;
}

}  // namespace

int MapsCommand(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "build") throw UsageError("usage: qo-content maps build SRC OUT");
    const fs::path src = args[1];
    const fs::path out = args[2];
    if (!fs::is_directory(src)) throw UsageError("not a folder: " + src.string());
    const nlohmann::json relations = ReadRelations(src);
    std::vector<fs::path> bundles;
    // Only direct subfolders count, so loose files here, bundles.json among them, are passed over.
    for (const auto& item : fs::directory_iterator(src)) {
        if (item.is_directory()) bundles.push_back(item.path());
    }
    std::sort(bundles.begin(), bundles.end());
    Qolibs::BinaryUtil::Dictionary<std::string> paths;
    Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> records;
    for (const auto& folder : bundles) {
        const std::string bundle = folder.filename().string();
        BuildBundle(folder.string(), (out / bundle).string());
        std::vector<std::string> assetPaths;
        for (const auto& item : fs::recursive_directory_iterator(folder)) {
            if (item.is_regular_file()) assetPaths.push_back(fs::relative(item.path(), folder).generic_string());
        }
        std::sort(assetPaths.begin(), assetPaths.end());
        for (const auto& path : assetPaths) {
            // The path map is shared by all bundles, so "a.k/img/x.png" and "b.k/img/x.png" clash
            // on "img/x.png"; one path can lead to one bundle only.
            if (!paths.TryAdd(path, bundle)) throw UsageError("asset path " + path + " is in two bundles");
        }
        records.Add(bundle, RecordOf(relations, bundle));
    }
    // Catches a misspelt bundle name, which would otherwise leave the real bundle silently with an
    // empty record.
    for (const auto& [name, value] : relations.items()) {
        if (!records.ContainsKey(name)) throw UsageError("bundles.json names " + name + ", which has no folder");
    }
    if (!Qolibs::BinaryUtil::Serialize(paths, (out / std::string(Qolibs::AssetSetting::ResPathMappingABFile)).string()) ||
        !Qolibs::BinaryUtil::Serialize(records, (out / std::string(Qolibs::AssetSetting::ABArelationsFile)).string())) {
        throw UsageError("cannot write the maps into " + out.string());
    }
    return 0;
}

}  // namespace qocontent

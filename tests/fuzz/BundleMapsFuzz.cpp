// Any two files as the bundle maps (asset path to bundle, bundle to its record): the maps keep
// exactly the entries of the object files whose bundle names, and those of their dependencies,
// stay below the bundle folders.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "core/config/AssetSetting.h"
#include "core/io/BinaryUtil.h"
#include "core/io/RelativePath.h"
#include "resources/bundle/ABMappingConfig.h"
#include "resources/bundle/ABPackFactory.h"

namespace {

using Qolibs::AssetSetting;
using Qolibs::BinaryUtil;

using qo_fuzz::Check;

// RelativePathBelowRoot refuses a name by throwing, so the exception is turned into a yes or no
// that a predicate can use.
bool Safe(const std::string& name) {
    try {
        Qolibs::RelativePathBelowRoot(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// `kept` holds exactly the entries of `read` that `keep` takes, with the same values.
template <class V, class Keep>
void CheckKept(const std::optional<BinaryUtil::Dictionary<V>>& read,
               const std::optional<BinaryUtil::Dictionary<V>>& kept, Keep keep) {
    // A file that does not read must leave its map absent, not empty.
    Check(read.has_value() == kept.has_value());
    if (!read) return;
    std::size_t taken = 0;
    for (const auto& [key, value] : *read) {
        if (!keep(key, value)) {
            Check(!kept->ContainsKey(key));
            continue;
        }
        ++taken;
        const V* found = kept->Find(key);
        Check(found && *found == value);
    }
    // Each taken key was found with its value, so an equal count rules out entries that `read`
    // never had.
    Check(kept->Count() == taken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    FuzzedDataProvider input(data, size);
    // FuzzedDataProvider takes numbers from the end of the input and strings from the front: the
    // last bytes choose the split, the first part becomes the path file and the remainder the
    // relations file.
    const std::string paths = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, size));
    const std::string relations = input.ConsumeRemainingBytesAsString();
    const auto folder = qo_fuzz::ScratchRoot() / "maps";
    std::filesystem::create_directories(folder);
    const auto pathsFile = folder / std::string(AssetSetting::ResPathMappingABFile);
    const auto relationsFile = folder / std::string(AssetSetting::ABArelationsFile);
    qo_fuzz::WriteBytes(pathsFile, paths);
    qo_fuzz::WriteBytes(relationsFile, relations);

    // The factory and its folder are set up once per process, while the files are rewritten and
    // the config is built anew for each input, so no map carries over.
    static Qolibs::ABPackFactory factory;
    static const bool added = factory.AddABPath(folder.string() + "/");
    (void)added;
    Qolibs::ABMappingConfig config;
    config.InitConfig(factory);

    CheckKept(BinaryUtil::Deserialize<std::string>(pathsFile.string()), config.PathMapping(),
              [](const std::string&, const std::string& bundle) { return Safe(bundle); });
    CheckKept(BinaryUtil::Deserialize<Qolibs::ABundleInfoVO>(relationsFile.string()), config.ABRelations(),
              [](const std::string& bundle, const Qolibs::ABundleInfoVO& info) {
                  // One unsafe dependency drops the whole record, not just that dependency. A
                  // record without a dependency list is judged by its own name alone.
                  return Safe(bundle) && (!info.mDependsABs || std::ranges::all_of(*info.mDependsABs, Safe));
              });
    Qolibs::ABMappingConfig::RelationMap startUp;
    // The collected map is not compared with anything; the call only has to get through whatever
    // entries were kept.
    config.CollectStartUpAB(startUp);
    return 0;
}

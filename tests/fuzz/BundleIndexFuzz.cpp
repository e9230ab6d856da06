// Any file opened as a bundle, past a prefix of fuzzer-chosen length as the protected layout
// places it: it opens exactly when its index reads, every indexed range lies inside it, an index
// with distinct names writes back to the same entries and bytes, and every asset either loads or
// is refused without harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "engine/assets/AssetBundle.h"
#include "engine/player/EngineReaders.h"
#include "engine/assets/BundleFormat.h"

namespace {

using qo_fuzz::Check;

void CheckIndex(const std::string& bundle, const std::vector<engine::BundleEntry>& index) {
    std::set<std::string> names;
    std::vector<engine::BundleSource> sources;
    for (const auto& entry : index) {
        Check(entry.offset <= bundle.size() && entry.length <= bundle.size() - entry.offset);
        names.insert(entry.name);
        sources.push_back({entry.name, entry.kind, bundle.substr(entry.offset, entry.length)});
    }
    if (names.size() != index.size()) return;
    const std::string written = engine::BundleFormat::Write(sources);
    const auto again = engine::BundleFormat::ReadIndex(written);
    Check(again && again->size() == index.size());
    for (std::size_t i = 0; i < index.size(); ++i) {
        const auto& entry = (*again)[i];
        Check(entry.name == index[i].name && entry.kind == index[i].kind &&
              written.compare(entry.offset, entry.length, sources[i].bytes) == 0 && entry.length == index[i].length);
    }
}

}  // namespace

// The assets are read by the readers the client installs at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::InstallEngineReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    FuzzedDataProvider input(data, size);
    const auto offset = input.ConsumeIntegralInRange<std::uint64_t>(0, 64);
    const std::string file = input.ConsumeRemainingBytesAsString();
    const std::string bundle = offset < file.size() ? file.substr(offset) : std::string();

    const auto index = engine::BundleFormat::ReadIndex(bundle);
    if (index) CheckIndex(bundle, *index);

    const auto path = qo_fuzz::ScratchRoot() / "fuzz.ab";
    qo_fuzz::WriteBytes(path, file);
    const auto opened = engine::AssetBundle::LoadFromFile(path.string(), offset);
    Check(static_cast<bool>(opened) == index.has_value());
    if (!opened) return 0;
    opened->LoadAllAssets();
    for (const auto& name : opened->GetAllAssetNames()) opened->LoadAsset(name);
    opened->Unload(true);
    // Drops the closed bundle from the open list, so a long run does not grow it.
    Check(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    return 0;
}

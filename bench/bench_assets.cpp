// The asset road's hot paths against plain references measured in the same run: a cached
// ResMgr.Load hit against a bare hash lookup, a sweep over 10,000 cache entries against a bare
// loop over the same records, opening a bundle of 1,000 small assets offset-prefixed against
// plainly, and reading a whole RC4-chunked file through ABPackageStream.ReadChunk against a
// plain read of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_map>

#include "RatioReporter.h"
#include "core/io/BinaryUtil.h"
#include "core/io/PathUtil.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "resources/bundle/ABPackageStream.h"
#include "resources/bundle/ABStream.h"
#include "resources/cache/ResMgr.h"

namespace {

namespace fs = std::filesystem;

// Hands out one text asset per path and counts nothing: the cache's own cost is measured.
class TextLoader final : public Qolibs::IResourceLoader {
public:
    // Makes a new asset on each call and keeps none, so whatever a repeated load saves comes from
    // the cache in front of it.
    engine::AssetPtr Load(const std::string& fname) override { return std::make_shared<engine::TextAsset>(fname, "x"); }
    void UnLoad(const std::string&) override {}
    bool JustLoadAB(const std::string&) override { return true; }
    // The asynchronous calls return 0 and drop their callback without running it, so a benchmark
    // that waits for one to complete would wait forever; those below use only the synchronous Load
    // and UnLoad.
    std::uint32_t LoadAsync(const std::string&, Qolibs::LoadCallback, Qolibs::LoadArg) override { return 0; }
    std::uint32_t JustLoadAsync(const std::string&, Qolibs::LoadCallback, Qolibs::LoadArg, bool) override { return 0; }
    void CancelLoadAsync(std::uint32_t) override {}
    void Clear(bool, bool) override {}
    void LoadScene(const std::string&, const std::string&, Qolibs::LoadSceneMode) override {}
    void LoadSceneAsync(const std::string&, const std::string&, Qolibs::ProgressCallback, Qolibs::LoadSceneMode) override {}
    void UnLoadSceneAsync(const std::string&, const std::string&, Qolibs::ProgressCallback) override {}
    void ForceUnload(bool, bool) override {}

protected:
    engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind) override { return Load(fname); }
};

// Distinct for each i, so loading 0 to 9999 asks for 10,000 different keys; 500 gives
// arts/ui/item_500.prefab.
std::string PathOf(int i) { return "arts/ui/item_" + std::to_string(i) + ".prefab"; }

// Owns the temporary folder and the files the bundle and chunk benchmarks read. Building it also
// silences the console and points the application's paths into that folder, which affects the
// whole process.
struct Files {
    Files() {
        engine::Debug::SetConsoleEnabled(false);
        root = fs::temp_directory_path() / "qolibs-bench-assets";
        // Clears what a run that ended without its destructor left behind, so the files are always
        // written into an empty folder.
        fs::remove_all(root);
        fs::create_directories(root / "assetBundle");
        engine::ApplicationConfig config;
        config.dataPath = (root / "data").string();
        // The streaming root is the temporary folder itself: ReadChunked names its file relative
        // to it, as assetBundle/chunked.k.
        config.streamingAssetsPath = root.string();
        engine::Application::Configure(config);
        Qolibs::PathUtil::ResetRoots();

        std::vector<engine::BundleSource> assets;
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        for (int i = 0; i < 1000; ++i) assets.push_back({"a" + std::to_string(i) + ".txt", engine::AssetKind::Text, std::string(64, 'a')});
#pragma GCC diagnostic pop
        const std::string bundle = engine::BundleFormat::Write(assets);
        // The prefix length follows the bundle's file name, so both files carry the same name.
        fs::create_directories(root / "plain");
        plain = (root / "plain/bundle_ui.k").string();
        Qolibs::BinaryUtil::ByteToFile(bundle, plain);
        prefixed = (root / "bundle_ui.k").string();
        Qolibs::ABStream::Offset(plain, prefixed, "");
        // The name is given without its extension and must stay in step with the file name above;
        // OpenPrefixed passes this offset when it opens the bundle.
        prefixOffset = static_cast<std::uint64_t>(Qolibs::ABStream::GetOffset("", "bundle_ui"));

        std::mt19937 gen(1);
        // 4 << 20 is 4,194,304 bytes, filled from a fixed seed so that every run encrypts and
        // reads the same data.
        std::string data(4 << 20, '\0');
        for (char& c : data) c = static_cast<char>(gen());
        const std::string source = (root / "chunked.k").string();
        Qolibs::BinaryUtil::ByteToFile(data, source);
        Qolibs::ABStream::Encrypt(source, (root / "assetBundle/chunked.k").string(), "");
        chunked = (root / "assetBundle/chunked.k").string();
        // The byte count before encryption; both read benchmarks ask for this many.
        length = data.size();
    }
    ~Files() { fs::remove_all(root); }

    fs::path root;
    std::string plain;
    std::string prefixed;
    std::uint64_t prefixOffset = 0;
    std::string chunked;
    std::size_t length = 0;
};

// Built on the first call and destroyed at normal program exit, which removes the folder.
Files& Shared() {
    static Files files;
    return files;
}

void CachedLoadHit(benchmark::State& state) {
    Qolibs::ResMgr mgr;
    mgr.SetLoader(std::make_shared<TextLoader>());
    for (int i = 0; i < 1000; ++i) mgr.Load(PathOf(i));
    // Built ahead of the loop so that composing the string is not timed; RawHashHit does the same.
    const std::string path = PathOf(500);
    for (auto _ : state) benchmark::DoNotOptimize(mgr.Load(path));
}
BENCHMARK(CachedLoadHit);

void RawHashHit(benchmark::State& state) {
    std::unordered_map<std::string, engine::AssetPtr> map;
    for (int i = 0; i < 1000; ++i) map.emplace(PathOf(i), std::make_shared<engine::TextAsset>(PathOf(i), "x"));
    const std::string path = PathOf(500);
    // The caller of Load gets an owning pointer, so the lookup hands out a copy of it too.
    for (auto _ : state) {
        engine::AssetPtr found = map.find(path)->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(RawHashHit);

void Sweep10000(benchmark::State& state) {
    Qolibs::ResMgr mgr;
    mgr.SetLoader(std::make_shared<TextLoader>());
    for (int i = 0; i < 10000; ++i) {
        mgr.Load(PathOf(i));
        mgr.UnLoad(PathOf(i));  // marked, not yet due: the sweep walks every entry and keeps it
    }
    for (auto _ : state) mgr.CheckUnLoad();
    // Guards the measurement: had entries been dropped, later sweeps would have walked a shorter
    // list and looked faster than the reference.
    if (mgr.GetResourceCacheCount() != 10000) state.SkipWithError("the sweep removed entries");
}
BENCHMARK(Sweep10000);

void RawWalk10000(benchmark::State& state) {
    std::vector<Qolibs::ResMgr::ResourceCacheEntry> entries(10000);
    for (int i = 0; i < 10000; ++i) entries[static_cast<std::size_t>(i)] = {nullptr, PathOf(i), 0, true, 90};
    for (auto _ : state) {
        // Made anew on each pass and handed to DoNotOptimize, so the compiler cannot discard the
        // walk.
        std::vector<std::string> due;
        for (const auto& entry : entries) {
            // Never true for these entries: with a reference time of 0 and a timeout of 90, -1 - 0
            // is below 90. The walk therefore tests all 10,000 and copies no path.
            if (entry.mUnloading && -1.0f - entry.mLastReferenceTime >= entry.mUnloadTimeoutTime) due.push_back(entry.mResourcePath);
        }
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(RawWalk10000);

void OpenPlain(benchmark::State& state) {
    for (auto _ : state) {
        // Opening and unloading are both timed, here and in OpenPrefixed, so the two differ only
        // in the file and its offset.
        auto bundle = engine::AssetBundle::LoadFromFile(Shared().plain, 0);
        bundle->Unload(true);
    }
}
BENCHMARK(OpenPlain);

void OpenPrefixed(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(Shared().prefixed, Shared().prefixOffset);
        bundle->Unload(true);
    }
}
BENCHMARK(OpenPrefixed);

void ReadChunked(benchmark::State& state) {
    for (auto _ : state) {
        // The stream is constructed inside the loop, so its opening counts, as the ifstream's does
        // in ReadPlainFile.
        Qolibs::ABPackageStream stream("assetBundle/chunked.k");
        benchmark::DoNotOptimize(stream.ReadChunk(0, static_cast<int>(Shared().length)));
    }
}
BENCHMARK(ReadChunked);

void ReadPlainFile(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(Shared().chunked, std::ios::binary);
        // Allocating and zeroing the buffer is part of the reference's time.
        std::string bytes(Shared().length, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadPlainFile);

}  // namespace

int main(int argc, char** argv) {
    // Builds the files before any timing starts. The cache benchmarks never call Shared
    // themselves, so they rely on this line for the silenced console.
    Shared();
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    // The names must match the registered functions exactly: a benchmark that is missing, for
    // instance filtered out on the command line, makes its line vanish without a message. A missed
    // target only marks the line, say 30 ns against 20 ns as 1.50 ABOVE TARGET, and the exit
    // status stays 0.
    reporter.PrintRatio("cached ResMgr.Load hit against a bare hash lookup", "CachedLoadHit", "RawHashHit", 1.3);
    reporter.PrintRatio("sweep over 10,000 entries against a bare walk", "Sweep10000", "RawWalk10000", 1.2);
    // The file benchmarks compare wall time, since CPU time would leave out any waiting for the
    // disk.
    reporter.PrintWallRatio("offset-prefixed bundle open against a plain one (1,000 assets)", "OpenPrefixed", "OpenPlain", 1.2);
    reporter.PrintWallRatio("RC4-chunked read through ABPackageStream against a plain read", "ReadChunked", "ReadPlainFile", 2.0);
    return 0;
}

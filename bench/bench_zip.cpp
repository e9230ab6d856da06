// Extraction of a 200 MiB archive of many small files through ZipUtil against `unzip -q`, both
// timed by the wall clock around the whole run, for a deflated archive (as `zip` writes it) and a
// stored one (as CreateZipFile writes it). Prints each ratio; the targets, 0.9 and 0.75, hold
// today's level (0.7 and 0.55 on a quiet machine) so the extraction cannot slip.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/io/ZipUtil.h"

namespace {

namespace fs = std::filesystem;

// These two also give the 12,800 files that each ZipUtil extraction is checked against.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 128;
constexpr std::size_t kFileSize = 16 * 1024;  // 100 * 128 * 16 KiB = 200 MiB

// Half text-like and half random bytes, so that deflate has real work and cannot skip it.
std::string FileContent(std::mt19937& random, int index) {
    // The text loop stops at the first whole line that reaches 8 KiB, and the byte loop then fills
    // up to exactly 16 KiB. `index` picks the first number and is counted on modulo 997, so index
    // 1000 starts at value_3.
    std::string content;
    content.reserve(kFileSize);
    while (content.size() < kFileSize / 2) content += "local value_" + std::to_string(index++ % 997) + " = require('ui')\n";
    // The distribution is over int because the standard doesn't allow character types here. The
    // generator is shared by reference, so each file continues its sequence and the contents
    // depend on the order of the calls.
    std::uniform_int_distribution<int> byte(0, 255);
    while (content.size() < kFileSize) content += static_cast<char>(byte(random));
    return content;
}

struct Workspace {
    fs::path root;
    fs::path deflated;
    fs::path stored;
    bool haveUnzip = false;

    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "qo_bench_zip_XXXXXX").string();
        // mkdtemp overwrites the X's in place, which is why it gets the string's own buffer and
        // `root` is taken from it afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root = pattern;
        // A fixed seed makes the same files in every run.
        std::mt19937 random(12345);
        for (int folder = 0; folder < kFolders; ++folder) {
            const fs::path dir = root / "src" / ("folder" + std::to_string(folder));
            fs::create_directories(dir);
            for (int file = 0; file < kFilesPerFolder; ++file)
                std::ofstream(dir / ("file" + std::to_string(file) + ".lua"), std::ios::binary)
                    << FileContent(random, folder * kFilesPerFolder + file);
        }
        deflated = root / "deflated.zip";
        stored = root / "stored.zip";
        // Changing into the source folder keeps the entry names relative to it, and the archive
        // lies outside that folder so it can't take itself in.
        const std::string zip = "cd '" + (root / "src").string() + "' && zip -q -r '" + deflated.string() + "' .";
        // An empty path marks the archive as absent; both extraction functions test for it and
        // skip.
        if (std::system(zip.c_str()) != 0) deflated.clear();
        Qolibs::ZipUtil::CreateZipFile((root / "src").string(), stored.string(), {}, {});
        haveUnzip = std::system("command -v unzip >/dev/null 2>&1") == 0;
    }
    ~Workspace() {
        // The error_code overload reports a failed removal instead of throwing out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Empties the output folder so that no run finds an earlier run's files. Callers do this
    // before they start their clock.
    fs::path FreshOutput() const {
        const fs::path out = root / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        return out;
    }
};

Workspace& Shared() {
    // Built on the first call, from inside a benchmark, so registering the benchmarks writes
    // nothing; its folder is removed at program exit.
    static Workspace workspace;
    return workspace;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void ExtractWithZipUtil(benchmark::State& state, const fs::path& archive) {
    if (archive.empty()) return state.SkipWithError("no archive (zip missing)");
    for (auto _ : state) {
        const fs::path out = Shared().FreshOutput();
        // Declared inside the loop so that the count checked below covers one extraction only.
        std::vector<std::string> written;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Qolibs::ZipUtil::UnZipFile(archive.string(), out.string(), written);
        state.SetIterationTime(Seconds(start));
        // `written` must hold one entry per file, 100 * 128 = 12,800, so folder entries must not
        // be counted in it.
        if (!ok || written.size() != kFolders * kFilesPerFolder) return state.SkipWithError("extraction failed");
    }
}

void ExtractWithUnzip(benchmark::State& state, const fs::path& archive) {
    if (archive.empty() || !Shared().haveUnzip) return state.SkipWithError("no archive or no unzip");
    for (auto _ : state) {
        const fs::path out = Shared().FreshOutput();
        const std::string command = "unzip -q -o '" + archive.string() + "' -d '" + out.string() + "' 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        // pclose waits for the command to end, so the time covers the whole run, including
        // starting the shell and unzip. A failed popen gives -1, whose exit status reads as 255
        // and is thus refused below.
        const int status = pipe == nullptr ? -1 : pclose(pipe);
        state.SetIterationTime(Seconds(start));
        // unzip warns (status 1) about the leading "/" of stored names but extracts them.
        if (status != 0 && WEXITSTATUS(status) != 1) return state.SkipWithError("unzip failed");
    }
}

void ZipUtilDeflated(benchmark::State& state) { ExtractWithZipUtil(state, Shared().deflated); }
void UnzipDeflated(benchmark::State& state) { ExtractWithUnzip(state, Shared().deflated); }
void ZipUtilStored(benchmark::State& state) { ExtractWithZipUtil(state, Shared().stored); }
void UnzipStored(benchmark::State& state) { ExtractWithUnzip(state, Shared().stored); }

// Manual time counts only what SetIterationTime is given, which leaves out clearing the output
// folder. The count is fixed at three because each iteration unpacks 200 MiB.
BENCHMARK(ZipUtilDeflated)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(UnzipDeflated)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ZipUtilStored)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(UnzipStored)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    // ZipUtil is the numerator, so a ratio below 1 means it was faster than unzip. The names must
    // match the registered functions.
    reporter.PrintWallRatio("UnZipFile / unzip -q, deflated", "ZipUtilDeflated", "UnzipDeflated", 0.9);
    reporter.PrintWallRatio("UnZipFile / unzip -q, stored", "ZipUtilStored", "UnzipStored", 0.75);
    return 0;
}

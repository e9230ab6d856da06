// Loading a content file list of 25,600 entries (about 2.8 MB on disk) through
// BinaryUtil::Deserialize, against reading the same bytes and parsing nothing: the median time and
// the peak of heap memory each takes, and their ratios. The peak counts every byte allocated while
// the load runs, the finished dictionary included.
// Targets: a heap peak of at most 2.5 bytes per byte of the file, and a load of at most 20 ms.
#include <benchmark/benchmark.h>
#include <malloc.h>

// The counting operator new below pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "RatioReporter.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/crypto/MD5Util.h"
#include "engine/runtime/Debug.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 25600;
constexpr double kPeakPerFileByte = 2.5;
constexpr double kLoadMilliseconds = 20;

std::size_t gLive = 0;  // heap bytes in use; the benchmark runs on one thread
std::size_t gPeak = 0;

// A list as the content build writes it: paths of a few folders deep, both digests, a few
// modules, and some files that a package carries.
std::string WriteList() {
    Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo> list;
    for (int i = 0; i < kEntries; ++i) {
        Qolibs::FileVersionVo vo;
        vo.Name = "arts/ui/panel_" + std::to_string(i / 64) + "/sprite_" + std::to_string(i % 64) + ".k";
        vo.TotalSize = 1024 + i * 37;
        vo.CheckMd5 = Qolibs::MD5Util::GetMD5ByString(*vo.Name);
        vo.FileMd5 = vo.CheckMd5;
        vo.FileType = 2;
        vo.ModuleType = i % 4;
        vo.ZipName = i % 8 == 0 ? "brisel.vornek." + std::to_string(i % 20) + ".zip" : "";
        vo.IsCoreRes = i % 16 == 0;
        list.Add(*vo.Name, vo);
    }
    const fs::path path = fs::temp_directory_path() / "qo_bench_file_list.b";
    if (!Qolibs::BinaryUtil::Serialize(list, path.string())) std::abort();
    return path.string();
}

const std::string& ListPath() {
    static const std::string path = WriteList();
    return path;
}

// Runs `work` once per iteration and keeps the highest heap peak above what was live before it.
template <class Work>
void MeasurePeak(benchmark::State& state, Work work) {
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = gLive;
        gPeak = gLive;
        work();
        peak = std::max(peak, gPeak - before);
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

void LoadList(benchmark::State& state) {
    MeasurePeak(state, [] {
        const auto list = Qolibs::BinaryUtil::Deserialize<Qolibs::FileVersionVo>(ListPath());
        if (!list || list->Count() != kEntries) std::abort();
        benchmark::DoNotOptimize(list);
    });
}

void ReadBytes(benchmark::State& state) {
    MeasurePeak(state, [] { benchmark::DoNotOptimize(Qolibs::BinaryUtil::FileToByte(ListPath())); });
}

BENCHMARK(LoadList)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytes)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's median wall time and heap peak.
class PeakReporter : public qobench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto peak = run.counters.find("peak_bytes");
            if (run.aggregate_name != "median" || peak == run.counters.end()) continue;
            mPeak[run.run_name.function_name] = peak->second;
            mMilliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Print() const {
        if (!mPeak.contains("LoadList") || !mPeak.contains("ReadBytes")) return;
        const double size = static_cast<double>(fs::file_size(ListPath()));
        std::printf("file list of %d entries, %.2f MB: loaded in %.1f ms at a heap peak of %.1f MB; its bytes alone read in "
                    "%.2f ms at %.1f MB (time ratio %.1f, memory ratio %.1f; %.1f heap bytes per byte of the file)\n",
                    kEntries, size / 1e6, mMilliseconds.at("LoadList"), mPeak.at("LoadList") / 1e6,
                    mMilliseconds.at("ReadBytes"), mPeak.at("ReadBytes") / 1e6,
                    mMilliseconds.at("LoadList") / mMilliseconds.at("ReadBytes"), mPeak.at("LoadList") / mPeak.at("ReadBytes"),
                    mPeak.at("LoadList") / size);
        const double perByte = mPeak.at("LoadList") / size;
        const double load = mMilliseconds.at("LoadList");
        std::printf("file list heap peak per byte of the file: %.2f (target <= %.2f)%s\n", perByte, kPeakPerFileByte,
                    perByte <= kPeakPerFileByte ? "" : "  ABOVE TARGET");
        std::printf("file list load: %.1f ms (target <= %.2f ms)%s\n", load, kLoadMilliseconds,
                    load <= kLoadMilliseconds ? "" : "  ABOVE TARGET");
    }

private:
    std::map<std::string, double> mPeak;
    std::map<std::string, double> mMilliseconds;
};

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        gLive += malloc_usable_size(p);
        gPeak = std::max(gPeak, gLive);
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p != nullptr) gLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
    engine::Debug::SetConsoleEnabled(false);
    ListPath();
    PeakReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.Print();
    std::filesystem::remove(ListPath());
    return 0;
}

// The zip pipeline against the same work done by the outside tools, on the same nginx (started by
// zip_pipeline_vs_curl.sh, which passes its address and the built content in QO_BENCH_URL,
// QO_BENCH_ROOT and a scratch folder in QO_BENCH_OUT): 20 packages of 10 MiB of small files, ours
// downloaded, unzipped, validated and moved into place with the stages overlapping; theirs
// downloaded, unzipped and digested by curl, unzip and md5sum. The cost reference does that work in
// parallel too (`curl --parallel --parallel-max 20`, then `xargs -P` over unzip and md5sum); the
// serial one (each package in turn) shows what the overlap buys. Prints both wall-time ratios; the
// target is at most 1 against the parallel reference. Run directly, it refuses with exit status 2.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"
#include "core/data/ZipVersionVo.h"
#include "engine/runtime/Debug.h"
#include "resources/download/DownloadManager.h"
#include "resources/update/ZipDownLoadManager.h"
#include "resources/zip/ZipDownloadTask.h"
#include "resources/zip/ZipMissionManager.h"
#include "resources/zip/ZipStages.h"
#include "resources/zip/ZipUnzipTask.h"
#include "resources/zip/ZipValidationTask.h"

namespace {

namespace fs = std::filesystem;
using qobench::Env;
using qobench::FreshOutput;
using qobench::Seconds;

std::string SubZip() { return Env("QO_BENCH_ROOT") + "/subZip/"; }

std::vector<Qolibs::ZipVersionVo> Packages() {
    std::vector<Qolibs::ZipVersionVo> packages;
    if (auto list = Qolibs::BinaryUtil::Deserialize<Qolibs::ZipVersionVo>(SubZip() + "subZipList.b")) {
        for (const auto& [name, vo] : *list) packages.push_back(vo);
    }
    return packages;
}

void Pipeline(benchmark::State& state) {
    const std::vector<Qolibs::ZipVersionVo> packages = Packages();
    auto fileList = std::make_shared<Qolibs::ZipFileList>();
    if (auto list = Qolibs::BinaryUtil::Deserialize<Qolibs::FileVersionVo>(SubZip() + "subZipFileList.b")) {
        for (const auto& [name, vo] : *list) (*fileList)[name] = vo;
    }
    Qolibs::DownloadManager* downloads = Qolibs::DownloadManager::Instance();
    for (auto _ : state) {
        const fs::path out = FreshOutput("ours");
        const std::string gameRes = (out / "GameRes").string();
        const std::string zipGameRes = (out / "ZipGameRes").string();
        fs::create_directories(gameRes);
        fs::create_directories(zipGameRes);
        Qolibs::ZipMissionManager pipeline(0, 20, 30, 5, Qolibs::MakeZipStages(Qolibs::ZipStaging(gameRes, zipGameRes), fileList));
        std::atomic<bool> done = false;
        std::atomic<std::int64_t> succeeded = 0;
        pipeline.OnAllTasksCompleted().Subscribe([&](std::int64_t, std::int64_t count) {
            succeeded = count;
            done = true;
        });
        std::vector<std::shared_ptr<Qolibs::IMissionTask>> tasks;
        for (const Qolibs::ZipVersionVo& zip : packages) {
            tasks.push_back(std::make_shared<Qolibs::ZipDownloadTask>(zip, Env("QO_BENCH_URL") + "subZip", zipGameRes,
                                                                      Qolibs::ZipDownLoadManager::FlowTag,
                                                                      pipeline.TaskMonitorCancellationTokenSource().get_token()));
        }
        const auto start = std::chrono::steady_clock::now();
        pipeline.AddDownloadTasks(tasks);
        while (!done) {
            downloads->Tick(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.SetIterationTime(Seconds(start));
        if (succeeded != static_cast<std::int64_t>(packages.size())) return state.SkipWithError("packages failed");
    }
}

// Unzips package $1 into its own folder and digests every file it held, as the validation does.
constexpr const char* kUnzipAndDigest =
    "unzip -q -o \"$1\" -d \"GameRes/$1.d\" && find \"GameRes/$1.d\" -type f -exec md5sum {} + >/dev/null";

// Runs the shell script in a fresh folder `name` below the output, timed by the wall clock.
void OutsideTools(benchmark::State& state, const std::string& name, const std::string& script) {
    for (auto _ : state) {
        const fs::path out = FreshOutput(name);
        {
            std::ofstream file(out / "work.sh");
            file << "set -e\ncd '" << out.string() << "'\nmkdir -p GameRes\n" << script;
        }
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(("bash '" + (out / "work.sh").string() + "'").c_str());
        state.SetIterationTime(Seconds(start));
        if (status != 0) return state.SkipWithError("curl, unzip or md5sum failed");
    }
}

std::string Url(const Qolibs::ZipVersionVo& zip) { return Env("QO_BENCH_URL") + "subZip/" + zip.Name.value_or(""); }

void ToolsInSequence(benchmark::State& state) {
    std::string script = "digest() { " + std::string(kUnzipAndDigest) + "; }\n";
    for (const Qolibs::ZipVersionVo& zip : Packages()) {
        const std::string name = zip.Name.value_or("");
        script += "curl --silent --fail -o '" + name + "' '" + Url(zip) + "'\ndigest '" + name + "'\n";
    }
    OutsideTools(state, "sequence", script);
}

void ToolsInParallel(benchmark::State& state) {
    std::string urls;
    std::string names;
    for (const Qolibs::ZipVersionVo& zip : Packages()) {
        urls += "url = \"" + Url(zip) + "\"\noutput = \"" + zip.Name.value_or("") + "\"\n";
        names += zip.Name.value_or("") + "\n";
    }
    OutsideTools(state, "parallel",
                 "cat >urls.txt <<'URLS'\n" + urls + "URLS\n" +
                     "curl --silent --no-progress-meter --fail --parallel --parallel-max 20 -K urls.txt\n" +
                     "xargs -P \"$(nproc)\" -n 1 bash -c '" + kUnzipAndDigest + "' _ <<'NAMES'\n" + names + "NAMES\n");
}

void Runs(benchmark::internal::Benchmark* bench) {
    bench->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
BENCHMARK(Pipeline)->Apply(Runs);
BENCHMARK(ToolsInParallel)->Apply(Runs);
BENCHMARK(ToolsInSequence)->Apply(Runs);

}  // namespace

int main(int argc, char** argv) {
    qobench::RefuseUnless(!Env("QO_BENCH_URL").empty(),
                          "bench_zip_pipeline needs its server and packages: run bench/zip_pipeline_vs_curl.sh");
    engine::Debug::SetConsoleEnabled(false);
    Qolibs::ZipMissionManager::TestCode = false;
    Qolibs::ZipDownloadTask::TestCode = false;
    Qolibs::ZipUnzipTask::TestCode = false;
    Qolibs::ZipValidationTask::TestCode = false;
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintWallRatio("zip pipeline / curl, unzip and md5sum in parallel, 20 packages of 10 MiB of small files",
                            "Pipeline", "ToolsInParallel", 1.0);
    reporter.PrintWallRatio("zip pipeline / curl, unzip and md5sum in sequence (what the overlap buys)", "Pipeline",
                            "ToolsInSequence", 1.0);
    Qolibs::DownloadManager::Instance()->StopDownloadExit();
    return 0;
}

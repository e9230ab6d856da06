// The zip pipeline against downloading with the curl command line and extracting with unzip in
// sequence, on the same nginx (started by zip_pipeline_vs_curl.sh, which passes its address and
// the built content in QO_BENCH_URL, QO_BENCH_ROOT and a scratch folder in QO_BENCH_OUT): 20
// packages of 10 MiB of small files, ours downloaded, unzipped, validated and moved into place
// with the stages overlapping. Prints the wall-time ratio; the target is below 1.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "core/BinaryUtil.h"
#include "core/FileVersionVo.h"
#include "core/ZipVersionVo.h"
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
    if (Env("QO_BENCH_URL").empty()) return state.SkipWithError("run through zip_pipeline_vs_curl.sh");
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

void CurlThenUnzip(benchmark::State& state) {
    if (Env("QO_BENCH_URL").empty()) return state.SkipWithError("run through zip_pipeline_vs_curl.sh");
    const std::vector<Qolibs::ZipVersionVo> packages = Packages();
    for (auto _ : state) {
        const fs::path out = FreshOutput("reference");
        std::string command = "set -e; cd '" + out.string() + "'";
        for (const Qolibs::ZipVersionVo& zip : packages) {
            const std::string name = zip.Name.value_or("");
            command += "; curl --silent --fail -o '" + name + "' '" + Env("QO_BENCH_URL") + "subZip/" + name + "'";
            command += "; unzip -q -o '" + name + "' -d GameRes";
        }
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(("bash -c \"" + command + "\"").c_str());
        state.SetIterationTime(Seconds(start));
        if (status != 0) return state.SkipWithError("curl or unzip failed");
    }
}

BENCHMARK(Pipeline)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlThenUnzip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleEnabled(false);
    Qolibs::ZipMissionManager::TestCode = false;
    Qolibs::ZipDownloadTask::TestCode = false;
    Qolibs::ZipUnzipTask::TestCode = false;
    Qolibs::ZipValidationTask::TestCode = false;
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintWallRatio("zip pipeline / curl then unzip in sequence, 20 packages of 10 MiB of small files", "Pipeline",
                            "CurlThenUnzip", 1.0);
    Qolibs::DownloadManager::Instance()->StopDownloadExit();
    return 0;
}

// The downloader against the curl command line on the same nginx (started by
// download_vs_curl.sh, which passes its address and folders in QO_BENCH_URL, QO_BENCH_ROOT and
// QO_BENCH_OUT): files per second for 5,000 files of 4 KiB on 20 workers against
// `curl --parallel --parallel-max 20`, and MB/s for 4 files of 256 MiB, ours with the MD5 check
// on. Nine runs of each, so that the ratios of the medians come with the spread of the runs.
// Prints each throughput ratio; the targets are at least 1.3 for both. Run directly, it refuses
// with exit status 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "core/crypto/MD5Util.h"
#include "engine/runtime/Debug.h"
#include "resources/download/DownloadManager.h"

namespace {

namespace fs = std::filesystem;
using qobench::Env;
using qobench::FreshOutput;
using qobench::Seconds;

// Each batch of equally sized files is fetched once per iteration, either through the download
// manager or by one curl process, into an output folder requested for that iteration. The
// downloader's side queues all its requests and then drives the manager from the benchmark thread
// until every file has completed or failed for good. Only the transfer lies between the two clock
// readings; building the requests or curl's list comes before. The batch's folder and count also
// decide which served files must exist, from 0.bin up to one less than the count.
struct Batch {
    std::string folder;  // below the served root and the output folder
    int count;
};
const Batch kSmall{"small", 5000};
const Batch kLarge{"large", 4};

std::string Name(int index) { return std::to_string(index) + ".bin"; }

// The served files' digests, taken once before anything is timed.
const std::vector<std::string>& Digests(const Batch& batch) {
    // The static map keeps the lists for the whole run, so a batch is hashed on its first request
    // only. Indexing creates an empty list for a new folder, and the empty list is the sign that
    // it still has to be filled.
    static std::map<std::string, std::vector<std::string>> digests;
    std::vector<std::string>& list = digests[batch.folder];
    if (list.empty()) {
        for (int i = 0; i < batch.count; ++i) {
            list.push_back(Qolibs::MD5Util::GetMd5ByFile(Env("QO_BENCH_ROOT") + "/" + batch.folder + "/" + Name(i)));
        }
    }
    return list;
}

void Ours(benchmark::State& state, const Batch& batch) {
    const std::vector<std::string>& digests = Digests(batch);
    // The first file's size stands for the whole batch: it becomes each request's TotalSize and
    // the basis of the throughput. For the large batch that is 4 x 256 MiB = 1 GiB per iteration.
    const std::int64_t size = static_cast<std::int64_t>(fs::file_size(Env("QO_BENCH_ROOT") + "/" + batch.folder + "/0.bin"));
    Qolibs::DownloadManager* downloads = Qolibs::DownloadManager::Instance();
    downloads->MAX_THREAD_COUNT = 20;
    for (auto _ : state) {
        const fs::path out = FreshOutput("ours");
        int completed = 0;
        int failed = 0;
        std::vector<Qolibs::DownloadVoPtr> requests;
        for (int i = 0; i < batch.count; ++i) {
            auto vo = std::make_shared<Qolibs::DownloadVo>();
            vo->Name = Name(i);
            // The address is joined to the folder without a separator, so QO_BENCH_URL must end in
            // a slash, while QO_BENCH_ROOT gets one added.
            vo->DownUrl = Env("QO_BENCH_URL") + batch.folder + "/" + Name(i);
            vo->SavePath = (out / Name(i)).string();
            vo->TempSavePath = vo->SavePath + ".temp";
            vo->TotalSize = size;
            vo->MD5 = digests[i];
            // The counters are plain locals captured by reference, so the callbacks must run on
            // this thread and before the iteration ends. The wait below leaves only when every
            // request has been counted.
            vo->CompleteFun = [&](Qolibs::DownloadVo&, bool) { ++completed; };
            // An error that is not final changes no counter, so the wait goes on for that file.
            // With 4,998 completed and 2 finally failed, the sum reaches 5,000 and the loop ends.
            vo->ErrorFun = [&](Qolibs::DownloadVo&, const std::string&, bool isFinal) { failed += isFinal ? 1 : 0; };
            requests.push_back(std::move(vo));
        }
        const auto start = std::chrono::steady_clock::now();
        for (const auto& vo : requests) downloads->DownloadAsync(vo, 0, 0);
        while (completed + failed < batch.count) {
            downloads->Tick(0);
            // The short sleep leaves the core to the workers instead of spinning; it also limits
            // how promptly the end of the batch is noticed.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The time is recorded before the failure check, so a skipped run has still set its
        // iteration time.
        state.SetIterationTime(Seconds(start));
        if (failed != 0) return state.SkipWithError("downloads failed");
    }
    state.SetBytesProcessed(state.iterations() * batch.count * size);
    state.SetItemsProcessed(state.iterations() * batch.count);
}

void Curl(benchmark::State& state, const Batch& batch, int parallel) {
    const std::int64_t size = static_cast<std::int64_t>(fs::file_size(Env("QO_BENCH_ROOT") + "/" + batch.folder + "/0.bin"));
    for (auto _ : state) {
        const fs::path out = FreshOutput("curl");
        const fs::path config = out / "urls.txt";
        {
            // The inner block closes the stream, which flushes the list to disk before curl opens
            // it.
            std::ofstream list(config);
            for (int i = 0; i < batch.count; ++i) {
                // curl pairs each url with an output in the order they appear, so the two lines
                // must stay together.
                list << "url = \"" << Env("QO_BENCH_URL") << batch.folder << "/" << Name(i) << "\"\n"
                     << "output = \"" << (out / Name(i)).string() << "\"\n";
            }
        }
        // With --fail an HTTP error gives a non-zero exit status, which the check after the run
        // turns into a skipped benchmark instead of a fast result.
        const std::string command = "curl --silent --no-progress-meter --fail --parallel --parallel-max " + std::to_string(parallel) + " -K '" +
                                    config.string() + "'";
        // The measured time includes starting the shell and curl itself, which weighs more on
        // short batches.
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        state.SetIterationTime(Seconds(start));
        if (status != 0) return state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * batch.count * size);
    state.SetItemsProcessed(state.iterations() * batch.count);
}

void OursSmallFiles(benchmark::State& state) { Ours(state, kSmall); }
void CurlSmallFiles(benchmark::State& state) { Curl(state, kSmall, 20); }
void OursLargeFiles(benchmark::State& state) { Ours(state, kLarge); }
void CurlLargeFiles(benchmark::State& state) { Curl(state, kLarge, 20); }

void Runs(benchmark::internal::Benchmark* bench) {
    // UseManualTime makes the library take the times passed to SetIterationTime. One iteration per
    // repetition means that each repetition is a single full batch.
    bench->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
BENCHMARK(OursSmallFiles)->Apply(Runs);
BENCHMARK(CurlSmallFiles)->Apply(Runs);
BENCHMARK(OursLargeFiles)->Apply(Runs);
BENCHMARK(CurlLargeFiles)->Apply(Runs);

}  // namespace

int main(int argc, char** argv) {
    // This comes first because the benchmarks build their addresses from that variable.
    qobench::RefuseUnless(!Env("QO_BENCH_URL").empty(), "bench_download needs its server: run bench/download_vs_curl.sh");
    engine::Debug::SetConsoleEnabled(false);
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintThroughputRatio("DownloadManager / curl --parallel, 5,000 files of 4 KiB", "OursSmallFiles", "CurlSmallFiles", 1.3);
    reporter.PrintThroughputRatio("DownloadManager (MD5 on) / curl --parallel, 4 files of 256 MiB", "OursLargeFiles",
                                  "CurlLargeFiles", 1.3);
    // The manager is a shared instance that outlives the benchmarks, so it is stopped here, once
    // no more downloads will be queued.
    Qolibs::DownloadManager::Instance()->StopDownloadExit();
    return 0;
}

// Start-up to "main" returned, each as a whole process from spawn to exit (started by
// startup_vs_lua.sh, which builds the references and passes them in QO_BENCH_*): qoclient running
// one frame of a small Main, lua5.4 running the same Main, an empty program linked to the client's
// shared libraries (the loading floor), and an empty program linked to libcurl alone. Prints the
// client against lua5.4, the client's own start-up above the floor (target: at most 3 ms) and the
// floor above libcurl's own tree (target: at most 2 ms: the C++ runtime and the few libraries a
// desktop run uses). Run directly, it refuses with exit status 2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"

extern char** environ;

namespace {

using qobench::Env;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Spawns the command with its output to /dev/null and waits for it; false when it did not exit 0.
bool RunOnce(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Spawned(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = RunOnce(command);
        state.SetIterationTime(qobench::Seconds(start));
        if (!ok) return state.SkipWithError((command[0] + " failed").c_str());
    }
}

void Client(benchmark::State& state) {
    Spawned(state, {Env("QO_BENCH_CLIENT"), "--game", Env("QO_BENCH_GAME"), "--data", Env("QO_BENCH_DATA"), "--fixed-step",
                    "--frames", "1"});
}
void Lua(benchmark::State& state) { Spawned(state, Words(Env("QO_BENCH_LUA"))); }
void Floor(benchmark::State& state) { Spawned(state, {Env("QO_BENCH_FLOOR")}); }
void CurlFloor(benchmark::State& state) { Spawned(state, {Env("QO_BENCH_CURL_FLOOR")}); }

void Runs(benchmark::internal::Benchmark* bench) {
    bench->UseManualTime()->Iterations(20)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(Client)->Apply(Runs);
BENCHMARK(Lua)->Apply(Runs);
BENCHMARK(Floor)->Apply(Runs);
BENCHMARK(CurlFloor)->Apply(Runs);

}  // namespace

int main(int argc, char** argv) {
    qobench::RefuseUnless(!Env("QO_BENCH_CLIENT").empty() && !Env("QO_BENCH_FLOOR").empty(),
                          "bench_startup needs the client and its references: run bench/startup_vs_lua.sh");
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter, true)) return 1;
    reporter.PrintWallExcess("qoclient to main returned, above lua5.4 on the same Main", "Client", "Lua", std::nullopt);
    reporter.PrintWallExcess("qoclient's own start-up above its loading floor", "Client", "Floor", 3.0);
    reporter.PrintWallExcess("the loading floor above libcurl's own tree", "Floor", "CurlFloor", 2.0);
    return 0;
}

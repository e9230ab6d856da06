#pragma once
// What the benchmarks against command-line tools share: the values their scripts pass in the
// environment, a fresh output folder per iteration, and wall seconds since a start.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qobench {

inline std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// QO_BENCH_OUT/name, emptied.
inline std::filesystem::path FreshOutput(const std::string& name) {
    const std::filesystem::path out = std::filesystem::path(Env("QO_BENCH_OUT")) / name;
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    return out;
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace qobench

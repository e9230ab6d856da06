#pragma once
// What every fuzz target shares: a scratch folder of its own process (below QO_FUZZ_SCRATCH, else
// /dev/shm, else the temporary folder; made empty on first use, removed at exit together with the
// folders of fork-mode workers that died by signal) for parsers that read files, and a quiet log,
// since refusals are logged by design and would drown the fuzzer's output.
// One thread: libFuzzer runs inputs one after another.
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace qo_fuzz {

// A property every input must keep: a broken one ends the run as a finding.
inline void Check(bool holds) {
    if (!holds) std::abort();
}

// The log stays quiet from the first call on.
void Quiet();
// The process's scratch folder; it exists on return.
const std::filesystem::path& ScratchRoot();
// Replaces `path` with exactly `bytes`; aborts when it cannot (a full scratch disk is no finding).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace qo_fuzz

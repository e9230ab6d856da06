// The cipher and digest paths against their references: GetMd5ByFile against md5sum over one
// 256 MiB file (wall time, since md5sum runs in a child process), and DES deciphering through
// EncryptUtil against the same fetched cipher driven directly through EVP.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/crypto/CryptoContext.h"
#include "core/crypto/EncryptUtil.h"
#include "core/crypto/MD5Util.h"
#include "core/config/Settings.h"

namespace {

// The program writes one large temporary file, has it digested by both readers, and then runs two
// pairs of benchmarks: file digests timed by wall clock, and deciphering of a small buffer held in
// memory. The file is created in main and reaches the digest benchmarks through a global pointer,
// so it must exist before they run and outlive them. The deciphering pair needs no file; both
// sides make the same ciphertext with the same key before their loops start.
constexpr std::size_t kFileBytes = 256u << 20;
constexpr std::size_t kDesBytes = 64u << 10;
// DES takes an 8-byte key, and the direct EVP path passes only a pointer without a length, so this
// must not get shorter.
const std::string kDesKey = "abcdefgh";

// Owns a uniquely named temporary folder with the file in it, and removes both when it goes out of
// scope.
class BigFile {
public:
    BigFile() {
        // mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "qo_bench_crypto_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        mFolder = pattern;
        mPath = (mFolder / "big.bin").string();
        std::ofstream out(mPath, std::ios::binary);
        std::string block(1u << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
        // The 1 MiB block is written 256 times to reach the full size.
        for (std::size_t written = 0; written < kFileBytes; written += block.size()) out.write(block.data(), block.size());
    }
    ~BigFile() {
        // The overload taking an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    const std::string& Path() const { return mPath; }

private:
    std::filesystem::path mFolder;
    std::string mPath;
};

// Registered benchmark functions receive only their state, so main hands them the file here. The
// pointer does not own it.
BigFile* gFile = nullptr;

// md5sum's digest of the file, or "" when it cannot run.
std::string Md5sum(const std::string& path) {
    FILE* pipe = popen(("md5sum '" + path + "'").c_str(), "r");
    if (pipe == nullptr) return "";
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    // pclose stands first in the condition so that the child is reaped even when nothing was read.
    if (pclose(pipe) != 0 || !read) return "";
    // The output line begins with the digest, 32 hexadecimal digits, followed by the file name.
    return std::string(line).substr(0, 32);
}

// Suits only benchmarks registered with UseManualTime, and only work that reads the whole file
// once, because the throughput is counted as kFileBytes per iteration.
template <class Work>
void TimedByWallClock(benchmark::State& state, Work work) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

void Md5ByFile(benchmark::State& state) {
    TimedByWallClock(state, [] { benchmark::DoNotOptimize(Qolibs::MD5Util::GetMd5ByFile(gFile->Path())); });
}
BENCHMARK(Md5ByFile)->UseManualTime()->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void Md5sumProcess(benchmark::State& state) {
    TimedByWallClock(state, [&] {
        if (Md5sum(gFile->Path()).empty()) state.SkipWithError("md5sum failed");
    });
}
BENCHMARK(Md5sumProcess)->UseManualTime()->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

std::string DesCiphertext() {
    std::string plain(kDesBytes, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 131);
    return Qolibs::EncryptUtil::EncryptBytes(plain, kDesKey);
}

void DesDecryptBytes(benchmark::State& state) {
    const std::string cipher = DesCiphertext();
    for (auto _ : state) benchmark::DoNotOptimize(Qolibs::EncryptUtil::DecryptBytes(cipher, kDesKey));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(DesDecryptBytes)->Repetitions(7)->ReportAggregatesOnly(true);

void DesDirectEvp(benchmark::State& state) {
    const std::string cipher = DesCiphertext();
    const std::string iv = Qolibs::Settings::Instance().DesIV();
    const EVP_CIPHER* des = Qolibs::CryptoContext::Instance().DesCbc();
    const auto* key = reinterpret_cast<const unsigned char*>(kDesKey.data());
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    // EVP may write up to one block more than the input length, hence the extra room.
    std::vector<unsigned char> out(cipher.size() + EVP_MAX_BLOCK_LENGTH);
    for (auto _ : state) {
        // A new context for each iteration puts its creation and release inside the measured time.
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
        int written = 0;
        int finalWritten = 0;
        // The 0 selects deciphering. Update holds back the last block until Final has checked its
        // padding, so Final continues writing at out plus the bytes already written. The first
        // step that does not return 1 ends the chain.
        if (EVP_CipherInit_ex2(context.get(), des, key, reinterpret_cast<const unsigned char*>(iv.data()), 0, nullptr) != 1 ||
            EVP_CipherUpdate(context.get(), out.data(), &written, in, static_cast<int>(cipher.size())) != 1 ||
            EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
            state.SkipWithError("EVP deciphering failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(DesDirectEvp)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RefuseWithAssertions();
    // Arguments are checked before the file is made, so a mistyped option ends the program without
    // writing 256 MiB.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BigFile file;
    gFile = &file;
    // Both readers then start from a warm page cache, and must agree.
    const std::string reference = Md5sum(file.Path());
    const std::string ours = Qolibs::MD5Util::GetMd5ByFile(file.Path());
    if (reference != ours) std::printf("digests differ: md5sum '%s', GetMd5ByFile '%s'\n", reference.c_str(), ours.c_str());

    qobench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The digests are compared by bytes per second, where higher is better, and the deciphering by
    // time, where lower is better.
    reporter.PrintThroughputRatio("GetMd5ByFile against md5sum", "Md5ByFile", "Md5sumProcess", 0.95);
    reporter.PrintRatio("DecryptBytes against direct EVP (time)", "DesDecryptBytes", "DesDirectEvp", 1.1);
    gFile = nullptr;
    return 0;
}

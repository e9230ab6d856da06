// The WAV utilities' round trip over one minute of 16 kHz speech-sized PCM: PcmBytesToAudioClip
// and then AudioClipToPcmByte, against libsndfile doing the same work: reading the same audio as a
// WAV in memory into float samples and writing those back as headerless 16-bit PCM in memory
// (CPU time). Target: at most twice libsndfile's time.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstring>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "net/wav/WavAudioInit.h"
#include "net/wav/WavUtility.h"

namespace {

// At 16 bits a sample, these give 16000 * 60 * 2 = 1,920,000 bytes of PCM, or 960,000 samples when
// read as one channel.
constexpr int kRate = 16000;
constexpr int kSeconds = 60;

// Filled once, on the first call, and shared by both benchmarks. Each byte is the low 8 bits of
// its index times a constant, shifted right by 11, so the data is the same in every run; index 1
// gives 1296111, whose low byte is 239.
const std::string& Pcm() {
    static const std::string pcm = [] {
        std::string bytes(static_cast<std::size_t>(kRate) * kSeconds * 2, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 11);
        return bytes;
    }();
    return pcm;
}

void PcmRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        const auto clip = Qolibs::WavUtility::PcmBytesToAudioClip(Pcm(), kRate, 16);
        benchmark::DoNotOptimize(Qolibs::WavUtility::AudioClipToPcmByte(*clip));
    }
}
BENCHMARK(PcmRoundTrip)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

constexpr double kTarget = 2.0;

// A byte array that libsndfile reads from or writes into (growing it).
struct Memory {
    std::string* bytes;
    sf_count_t at = 0;
};
sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    // SEEK_END is the remaining case, so an offset of 0 from there lands on the current size.
    m->at = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : Length(user)) + offset;
    return m->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    // Clipped to what is left, so a read at the end returns 0 rather than running past the string.
    const sf_count_t n = std::min(count, Length(user) - m->at);
    std::memcpy(out, m->bytes->data() + m->at, static_cast<std::size_t>(n));
    m->at += n;
    return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    const auto end = static_cast<std::size_t>(m->at + count);
    // Grows only when the write passes the end; after a seek back, bytes are overwritten in place
    // and the size stays.
    if (end > m->bytes->size()) m->bytes->resize(end);
    std::memcpy(m->bytes->data() + m->at, in, static_cast<std::size_t>(count));
    m->at += count;
    return count;
}
sf_count_t Tell(void* user) { return static_cast<Memory*>(user)->at; }

void LibsndfileRoundTrip(benchmark::State& state) {
    // Built outside the loop, so adding the WAV header isn't timed.
    std::string wav = Qolibs::WavAudioInit::ConvertToWav(Pcm(), kRate, 16);
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    for (auto _ : state) {
        Memory in{&wav};
        // libsndfile expects the format field to be zero before it opens a file with a header for
        // reading, then fills in the rest.
        SF_INFO info{};
        SNDFILE* reader = sf_open_virtual(&io, SFM_READ, &info, &in);
        // One float per frame, which is enough only for a single channel.
        std::vector<float> samples(static_cast<std::size_t>(info.frames));
        sf_readf_float(reader, samples.data(), info.frames);
        sf_close(reader);

        std::string pcm;
        Memory out{&pcm};
        // Headerless data can't describe itself, so rate, channels and sample format must all be
        // set before the open.
        SF_INFO raw{};
        raw.samplerate = info.samplerate;
        raw.channels = info.channels;
        raw.format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE;
        SNDFILE* writer = sf_open_virtual(&io, SFM_WRITE, &raw, &out);
        sf_writef_float(writer, samples.data(), info.frames);
        // Closing flushes what is still buffered, so the PCM is complete only after this; `out`
        // and `pcm` must live until then.
        sf_close(writer);
        benchmark::DoNotOptimize(pcm);
    }
}
BENCHMARK(LibsndfileRoundTrip)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qobench::RefuseWithAssertions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qobench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the registered function names, and the run must come first, since
    // the reporter gathers its figures there.
    reporter.PrintRatio("PcmBytesToAudioClip + AudioClipToPcmByte against libsndfile reading the WAV and writing the PCM back",
                        "PcmRoundTrip", "LibsndfileRoundTrip", kTarget);
    benchmark::Shutdown();
    return 0;
}

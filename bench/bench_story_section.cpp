// Reading a story section of 1,000 paragraphs (each with two characters and three tracks of
// events) into its records, against nlohmann-json's plain parse of the same text, same run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RatioReporter.h"
#include "story/data/StorySectionReader.h"

namespace {

// Each paragraph holds four events, 2 + 1 + 1 over its three tracks, so the section has 4,000 of
// them; another count here changes the size of both benchmarks' input alike.
constexpr int kParagraphs = 1000;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// Every event carries all four data blocks whatever its type, so the reader meets the same keys
// each time. An event lasts 10 units: one starting at 10 ends at 20.
nlohmann::json Event(int type, int start, const std::string& clip) {
    return {{"Type", type},
            {"StartTime", start},
            {"EndTime", start + 10},
            {"Switch", true},
            {"AnimationData", {{"AnimationTarget", "1101"}, {"AnimationClipID", clip}, {"FadeTime", 0.2}, {"Priority", 1}}},
            {"AudioData", {{"AudioTarget", "1101"}, {"AudioClipID", "audio/cv/vo_1101_001"}, {"cycle", 0}}},
            {"DialogData", {{"DialogTarget", ""}}},
            {"CustomEventData", {{"EventType", ""}, {"Parameters", nlohmann::json::array()}}}};
}

// Built once, on the first call, and kept until exit, so the reference stays valid and both
// benchmarks read the very same bytes.
const std::string& SectionText() {
    static const std::string text = [] {
        nlohmann::json models = nlohmann::json::array();
        for (int i = 0; i < kParagraphs; ++i) {
            nlohmann::json characters = nlohmann::json::array();
            for (const char* id : {"1101", "1102"}) {
                characters.push_back({{"CharactorID", id}, {"CharactorResPath", std::string("char/") + id}, {"ChaLocation", 2},
                                      {"PosOffset", {{"x", 0}, {"y", 0}, {"z", 0}}}, {"facePosition", {{"x", 0.5}, {"y", 0.5}}},
                                      {"showEffect", {{"fadeTime", 0.3}, {"shakeTime", 0}}}});
            }
            nlohmann::json tracks = nlohmann::json::array();
            // The two events run end to end, 0 to 10 and 10 to 20. The inner braces make a JSON
            // array, even around the single event of the tracks below.
            tracks.push_back({{"Switch", true}, {"Type", 2}, {"AllEvents", {Event(2, 0, "wave"), Event(2, 10, "bow")}}});
            tracks.push_back({{"Switch", true}, {"Type", 2}, {"AllEvents", {Event(2, 0, "talk_mouth")}}});
            tracks.push_back({{"Switch", true}, {"Type", 3}, {"AllEvents", {Event(3, 0, "")}}});
            // Ids start at 1 and each paragraph branches to the following one: i = 0 gives
            // UniqueID 1 and BranchTargetIds [2], while i = 999 gives 1000 and [1001], an id that
            // no paragraph has.
            models.push_back({{"TotalTime", 30}, {"DialogString", "A line of the story, paragraph " + std::to_string(i)},
                              {"SpeakerID", "1101"}, {"BGInfos", 1}, {"UniqueID", i + 1}, {"NextID", -1},
                              {"WaitIDs", nlohmann::json::array()}, {"BranchTargetIds", {i + 2}}, {"MusicID", "0"},
                              {"AllCharactors", characters}, {"AllEvents", nlohmann::json::array()}, {"AllTracks", tracks},
                              {"EffPos", {{"x", 0}, {"y", 0}, {"z", 0}}},
                              {"pageShowEffect", {{"brightness", 1}, {"backgroundStartEffects", nlohmann::json::array()}}}});
        }
        return nlohmann::json{{"CDialogPage", {{"TimeStamp", "2023_3_14"}, {"SeqID", 1011}, {"AllDialogModels", models}}}}.dump();
    }();
    return text;
}

void ReadSection(benchmark::State& state) {
    // Fetched before the loop so that building the text is not timed.
    const std::string& text = SectionText();
    for (auto _ : state) {
        // The result is local to the iteration, so freeing the records is timed along with reading
        // them, as freeing the tree is in PlainParse.
        auto root = EStory::StorySectionReader::Parse(text, "bench.json");
        benchmark::DoNotOptimize(root);
    }
    // Set after the loop, when the iteration count is final; bytes per second then follow from
    // count times text length.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadSection)->Apply(Repeated);

void PlainParse(benchmark::State& state) {
    const std::string& text = SectionText();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PlainParse)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    // The benchmarks have to run first, since the ratio is taken from the results the reporter
    // collects.
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    // The two names must match the functions registered with BENCHMARK above, so renaming one
    // means changing it here too.
    reporter.PrintRatio("Section of 1,000 paragraphs read into records, against the plain JSON parse", "ReadSection",
                        "PlainParse", 1.6);
    return 0;
}

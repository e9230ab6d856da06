// Any text as a story section file, read by the section reader directly. It gives the section's
// records or throws StorySectionError (no other failure), and what it gives holds no null
// records in any list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzScratch.h"
#include "story/data/StorySectionReader.h"

namespace {

using qo_fuzz::Check;

void CheckEvents(const EStory::List<EStory::PlotEventPtr>& events) {
    for (const auto& event : EStory::Items(events)) Check(event != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto root = EStory::StorySectionReader::Parse(text, "fuzz.json");
        Check(root != nullptr);
        if (!root->CDialogPage) return 0;
        for (const auto& model : EStory::Items(root->CDialogPage->AllDialogModels)) {
            Check(model != nullptr);
            for (const auto& character : EStory::Items(model->AllCharactors)) Check(character != nullptr);
            CheckEvents(model->AllEvents);
            for (const auto& track : EStory::Items(model->AllTracks)) {
                Check(track != nullptr);
                CheckEvents(track->AllEvents);
            }
        }
    } catch (const EStory::StorySectionError&) {
        // Refused as broken.
    }
    return 0;
}

// Any text as the version record, the sub-zip record and the flat {key:value} reader. The version
// record either fails to read or, saved and read back, holds the same members; a sub-zip record
// is taken exactly when every member it knows is text, and holds their texts; the flat reader
// gives exactly one entry per piece, none holding a separator, or refuses the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "core/config/AssetSetting.h"
#include "core/text/StringUtil.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/ZipDownLoadManager.h"

namespace {

using Qolibs::AssetSetting;

using qo_fuzz::Check;

// The members compared before and after the save. IsNeedLoadZipKey is among them although the test
// overwrites it, so it gets its own expected value in the comparison.
const std::string_view kVersionKeys[] = {
    AssetSetting::VersionKey,
    AssetSetting::ProVersionKey,
    AssetSetting::ArtVersionKey,
    AssetSetting::PrefixVersionKey,
    AssetSetting::FileListAppendHashNameKey,
    AssetSetting::FileListMd5Key,
    AssetSetting::FileListSizeKey,
    AssetSetting::IsNeedLoadZipKey,
    AssetSetting::PackTimeKey,
};

// Loads the text, notes the members, sets the mark, saves, loads the saved file and compares. The
// manager is one shared instance, so what a run loads or marks is still in it when the next run
// starts.
void VersionRecord(const std::string& text) {
    Qolibs::FileVersionManager& versions = *Qolibs::FileVersionManager::Instance();
    try {
        versions.SetClientVersionJsonData(text);
    } catch (const std::exception&) {
        return;
    }
    // Taken before the mark is set, so that the old value of the marked member is still known for
    // documents that do not take the mark.
    std::string before[std::size(kVersionKeys)];
    for (std::size_t i = 0; i < std::size(kVersionKeys); ++i)
        before[i] = versions.GetClientVersionValue(std::string(kVersionKeys[i]));
    // The client marks a record it keeps; an object takes the mark, anything else keeps its shape.
    versions.SetClientVersionValue(std::string(AssetSetting::IsNeedLoadZipKey), "1");
    const std::string saved = (qo_fuzz::ScratchRoot() / "version.json").string();
    versions.SaveClientVersionDicToFile(saved);
    std::ifstream in(saved, std::ios::binary);
    // Outside the try on purpose: text the manager itself saved has to read again, so an exception
    // here leaves the fuzz target as a failure instead of counting as a refusal.
    versions.SetClientVersionJsonData(std::string(std::istreambuf_iterator<char>(in), {}));
    for (std::size_t i = 0; i < std::size(kVersionKeys); ++i) {
        const std::string after = versions.GetClientVersionValue(std::string(kVersionKeys[i]));
        if (kVersionKeys[i] == AssetSetting::IsNeedLoadZipKey) {
            // The expected value depends on the input's shape: {} and null must both read back
            // "1", while an array such as [1] must still give what it gave before the mark.
            const auto document = nlohmann::json::parse(text);
            Check(after == (document.is_object() || document.is_null() ? "1" : before[i]));
        } else {
            Check(after == before[i]);
        }
    }
}

void SubZipRecord(const std::string& text) {
    using Record = Qolibs::ZipDownLoadManager::SubZipVersionData;
    const auto record = Record::Parse(text);
    // With exceptions off, broken text gives a discarded value, which is no object, so it takes
    // the same branch as an array or a number: no record may come back.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        Check(!record);
        return;
    }
    const std::pair<const char*, std::string Record::*> members[] = {
        {"packageVersion", &Record::packageVersion},
        {"packageProjectVersion", &Record::packageProjectVersion},
        {"packageArtVersion", &Record::packageArtVersion},
        {"packTime", &Record::packTime},
        {"subZipListMd5", &Record::subZipListMd5},
        {"subZipListSize", &Record::subZipListSize},
        {"subZipFileListMd5", &Record::subZipFileListMd5},
        {"subZipFileListSize", &Record::subZipFileListSize},
        {"subZipListContentCount", &Record::subZipListContentCount},
        {"subZipListContentSize", &Record::subZipListContentSize},
        {"subZipListAppendHashNameKey", &Record::subZipListAppendHashNameKey},
        {"subZipFileListAppendHashNameKey", &Record::subZipFileListAppendHashNameKey},
    };
    bool allText = true;
    for (const auto& [key, field] : members) {
        const auto value = document.find(key);
        // A missing member does not count against the record, but one of another kind does: {}
        // must be taken, {"packTime":5} must be refused.
        allText = allText && (value == document.end() || value->is_string());
    }
    Check(static_cast<bool>(record) == allText);
    if (!record) return;
    for (const auto& [key, field] : members) {
        const auto value = document.find(key);
        // A member the document lacks must be the empty string in the record.
        Check((*record).*field == (value == document.end() ? std::string() : value->get<std::string>()));
    }
}

void FlatReader(std::string_view text) {
    // Starts at one because n commas part n + 1 pieces: "{a:1,b:2}" has one comma and two pieces.
    // Empty text counts as one piece too, so an empty result for it fails.
    std::size_t pieces = 1;
    for (char c : text) pieces += c == ',';
    Qolibs::Dictionary<std::string, std::string> entries;
    try {
        entries = Qolibs::StringUtil::PraseJson(text);
    } catch (const std::out_of_range&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    // Repeated keys matter here: if "{a:1,a:2}" came back as a single entry, the count would be 1
    // against 2 pieces.
    Check(entries.Count() == pieces);
    for (const auto& [key, value] : entries) {
        Check(key.find_first_of("'{},:") == std::string::npos && value.find_first_of("'{},:") == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    VersionRecord(text);
    SubZipRecord(text);
    FlatReader(text);
    return 0;
}

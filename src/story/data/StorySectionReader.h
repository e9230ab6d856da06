#pragma once
// Reads story section files: one JSON object per section, stored as a text asset at
// "arts/storyPrefab/storyJson/" + id + ".json". Members are the records' fields by exact name;
// unknown members are ignored and absent ones keep the field's construction default. Integers
// and enumerations take an integral number within 32 bits (1.0 reads as 1; an enumeration value
// outside its table is kept), doubles any number, text a string, lists an array, records an
// object; null for a text, list or record member reads as absent (a value record: zeros, false
// and absent text). A value record that is present starts from zeros and absent text, not from
// the defaults its owner gives it. Anything else fails the whole read with a StorySectionError
// naming the file, the member's path and what was wrong. Stateless; main thread only for Load
// (it goes through the resource cache).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "story/data/EStoryDialogPageDataSO.h"

namespace EStory {

class StorySectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StorySectionReader {
public:
    static constexpr const char* kFolder = "arts/storyPrefab/storyJson/";

    static std::string PathOf(int seqID);
    // `file` names the text in the error.
    static std::shared_ptr<EStoryDialogPageDataSO> Parse(std::string_view text, const std::string& file);
    // The section of that file through the resource cache; none when it loads nothing (or the
    // asset is no text, logged). A file that does not read throws StorySectionError.
    static DialogPagePtr Load(int seqID);
};

}  // namespace EStory

#pragma once
// One analysed voice clip: its path, its length and its sound intervals in time order, each in
// seconds and in story ticks (0.1 s). It is also the clip's spectrum file: a JSON object whose
// members are the fields by exact name. Plain data; main thread only, like every story record.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct EAudioEvent {
    double StartTime_double = 0;
    double EndTime_double = 0;
    std::int32_t StartTime_Int = 0;
    std::int32_t EndTime_Int = 0;  // -1 while the interval is still open
};

// A spectrum file that does not read; the text names the file, the member and what was wrong.
class SpectrumFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EAudioDetail {
public:
    // Where spectrum files lie, below the working folder.
    static constexpr const char* kSpectrumFolder = "Assets/Editor/EStory/Data/AudioSpectumInfo/";

    std::optional<std::string> AudioPath;
    double ClipLength = 0;
    std::vector<EAudioEvent> allAEvents;

    // The last interval; there must be one.
    EAudioEvent& LastAEvent() { return allAEvents.back(); }
    // Removes the last interval, if any.
    void RemoveALastOne();
    // Appends an open interval at zero times.
    EAudioEvent& MakeNewAEvent();
    // AudioPath with every "/" and "." turned into "_": the stem of the clip's spectrum file.
    std::string GetFileName() const;
    // The clip's spectrum file: the folder, the file name and ".json".
    std::string SpectrumFilePath() const;

    std::string ToJson() const;
    // Members as the story section files read them: integers integral within 32 bits, doubles
    // any number, text a string (null: absent), the list an array of objects; unknown members
    // are ignored and absent ones keep their defaults. Throws SpectrumFileError naming `file`.
    static EAudioDetail FromJson(std::string_view text, const std::string& file);
};

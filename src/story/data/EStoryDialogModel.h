#pragma once
// One paragraph of a section: its text and speaker, the characters on stage, its events and
// tracks, its place in the branch structure and the values the scripts carry. Held by shared
// pointer; a paragraph's index in its section is its key. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "story/data/EStoryDialogCharactorInfo.h"
#include "story/data/ShowEffectParams.h"
#include "story/data/StoryVectors.h"
#include "story/data/Track.h"

namespace EStory {

enum class BGInfo : std::int32_t {
    none = 0,
    Model3D = 1,
    ReName = 2,
    Quality = 3,
    ScrollCG = 4,
    MainMapFinish = 5,
    CreatePrefab = 6,
    Video = 7,
    Click = 8,
    LongClick = 9,
    Multiple = 10,
    Texture2D = 11,
    Model2D = 12,
    Audio = 13,
    Audio2D = 14,
    Audio3D = 15,
};

class EStoryDialogModel {
public:
    using BGInfo = EStory::BGInfo;
    enum class ParagraghType : std::int32_t {
        none = 0,
        normal = 1,
        haveBranches = 2,
        branchStart = 3,
        branchEnd = 4,
        continuousBranch = 5,
    };

    std::int32_t TotalTime = 60;  // ticks of 0.1 s
    Text DialogString = std::string("null");
    Text SpeakerID = std::string();
    BGInfo BGInfos = BGInfo::Model3D;
    Text staticPic = std::string();
    Text BGPic = std::string();
    Text prefabPath = std::string();
    Text Head_path = std::string();
    std::int32_t RunTalkTime = 0;
    std::int32_t DestoryTime = 0;
    std::int32_t ScreenShake = 0;
    std::int32_t Is_memory = 0;
    List<std::int32_t> WaitIDs = std::vector<std::int32_t>();
    std::int32_t Dialog = 1;
    ParagraghType pType = ParagraghType::normal;
    List<std::int32_t> BranchTargetIds = std::vector<std::int32_t>();
    List<CharactorPtr> AllCharactors = std::vector<CharactorPtr>();
    List<PlotEventPtr> AllEvents = std::vector<PlotEventPtr>();
    List<TrackPtr> AllTracks = std::vector<TrackPtr>();
    std::int32_t UniqueID = -1;
    std::int32_t NextID = -1;
    Text ShowEffect = std::string();
    Text ReMark = std::string();
    Text MusicID = std::string("0");
    std::int32_t RowIndexInTheTable = -1;
    Text Video = std::string();
    std::int32_t ClickTimes = 0;
    EVector3_Double EffPos;
    Text EffUrl = std::string();
    std::int32_t TextPos = 0;
    BackgroundShowEffectParams pageShowEffect;

    // A new paragraph with the source's texts, times and ids, a new list of its branch targets and
    // new lists sharing its character and event records; tracks and the rest at their defaults.
    std::shared_ptr<EStoryDialogModel> Copy() const;
    // Takes over the edited values of `old`, its tracks only when it has some. Returns -1.
    int Synchronize(const EStoryDialogModel& old);
    bool IsTheSame(int id) const { return id >= 0 && UniqueID >= 0 && id == UniqueID; }
    // The index of the first character with that id, -1 when none.
    int ContainsCharactor(const std::string& chaID) const;
    void RemoveCharactor(int index);
    void RemoveCharactor(const std::string& chaID);
    // The character ids in list order (absent ids as "").
    std::vector<std::string> GetAllCharacterIDs() const;
    std::vector<std::string> AllSelectChaIDs() const { return GetAllCharacterIDs(); }
    // The character voice tracks that no mouth track answers: none whose first event targets the
    // voice track's first AudioTarget.
    std::vector<TrackPtr> GetAllCharacterAudioTrack_NoCorrespondingMouthAnimationTrack() const;
    std::vector<std::int32_t>& GetBranchExcelRows() { return BranchExcelRows; }
    static std::string GetBGInfoName(BGInfo info);

    // Editing, for the authoring tools; the settings come from EStoryEditorSetting::Ins.
    using CharactorLocation = EStoryDialogCharactorInfo::CharactorLocation;
    // A toggle: removes the character and answers -1 when it is on stage, else adds it and answers 1.
    int CheckAddCharactorID(const std::string& newId, CharactorLocation posInfo);
    // Appends the character even when the id is on stage already. Throws engine::FormatException,
    // adding nothing, when `isDim` is no decimal integer.
    void AddCharactorID(const std::string& newId, CharactorLocation posInfo, std::string speakerResPath,
                        const std::string& isDim, double shakeTime, const std::string& effect);
    // Parallel arrays; an absent or short one gives position none, no path, dim "1", effect "0"
    // and shake time 0. Ids already on stage are skipped.
    void AddCharactorIDs(const std::vector<std::string>& newIds, const List<CharactorLocation>& posInfos,
                         const List<std::string>& charactorResPaths, const List<std::string>& charactorDims,
                         const List<double>& shakeTimes, const List<std::string>& charactorEffects);
    // Left, middle, right for three characters; left and right for two; middle for one.
    void MakeCharacterDefaultPos();
    // No character without a position, and no 3D character where the next one in the list stands.
    bool IsLegalCharacterPos() const;
    // Cuts TotalTime into one equal slot per name; each name that is not blank takes the next slot.
    void AddAnimationClips(const std::string& characterID, const List<std::string>& clipNames,
                           const List<std::int32_t>& priorities, BGInfo bgInfo);
    // Onto every track of the clip's kind that animates the character, or onto a new track.
    void AddAnimationClip(const std::string& characterID, const std::string& clipName, std::int32_t startTime,
                          std::int32_t endTime, std::int32_t priority, BGInfo bgInfo);

    // Lua table text for the scripts' configuration. Each throws LuaTextError for content that
    // would change the generated script.
    std::string GetModelTidLuaStr();
    std::string GetModelShowEffectLuaStr() const;
    // Empty when the page record says nothing.
    std::string GetPageShowEffectLuaStr() const;
    std::string Get_abreast_id_luaStr() const;
    std::string Get_model_pos_luaStr() const { return "{}"; }
    std::string Get_waitIDs_luaStr() const { return "{}"; }
    std::string Get_update_model_luaStr() const { return "{}"; }
    std::string Get_model_effPos_luaStr() const { return "{ }"; }
    // "{ " and the events' texts joined by ", ", left open for the caller to go on.
    std::string GetAllEventLuaStr() const;

private:
    // Filled by the workbook import; never part of the file.
    std::vector<std::int32_t> BranchExcelRows;
};

using DialogModelPtr = std::shared_ptr<EStoryDialogModel>;

}  // namespace EStory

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

private:
    // Filled by the workbook import; never part of the file.
    std::vector<std::int32_t> BranchExcelRows;
};

using DialogModelPtr = std::shared_ptr<EStoryDialogModel>;

}  // namespace EStory

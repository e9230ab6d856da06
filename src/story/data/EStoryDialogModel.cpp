/*
 * Copying, merging and character lookup for one paragraph. Copy builds a separate paragraph,
 * whereas Synchronize overwrites part of an existing one and leaves its identity alone. The
 * character methods work on list positions, with -1 as the shared sign for "not found".
 */
#include "story/data/EStoryDialogModel.h"

namespace EStory {

// UniqueID is not carried over, so the copy keeps -1 and IsTheSame is false for it until it gets
// an id; pType likewise stays normal.
std::shared_ptr<EStoryDialogModel> EStoryDialogModel::Copy() const {
    auto copy = std::make_shared<EStoryDialogModel>();
    copy->TotalTime = TotalTime;
    copy->DialogString = DialogString;
    copy->SpeakerID = SpeakerID;
    copy->BGInfos = BGInfos;
    copy->staticPic = staticPic;
    copy->BGPic = BGPic;
    copy->prefabPath = prefabPath;
    copy->RunTalkTime = RunTalkTime;
    copy->DestoryTime = DestoryTime;
    copy->ClickTimes = ClickTimes;
    copy->ScreenShake = ScreenShake;
    copy->RowIndexInTheTable = RowIndexInTheTable;
    copy->NextID = NextID;
    copy->BranchTargetIds = Items(BranchTargetIds);
    // The list is new but its records are shared: removing a character from the copy leaves the
    // source alone, while editing a character's fields shows in both.
    copy->AllCharactors = Items(AllCharactors);
    copy->AllEvents = Items(AllEvents);
    return copy;
}

// Text, speaker, characters and UniqueID are left as they are, so a paragraph matched by id in
// DialogPage::Synchronize still has that id and its own wording afterwards.
int EStoryDialogModel::Synchronize(const EStoryDialogModel& old) {
    TotalTime = old.TotalTime;
    BGInfos = old.BGInfos;
    staticPic = old.staticPic;
    prefabPath = old.prefabPath;
    RunTalkTime = old.RunTalkTime;
    DestoryTime = old.DestoryTime;
    ScreenShake = old.ScreenShake;
    ClickTimes = old.ClickTimes;
    WaitIDs = old.WaitIDs;
    NextID = old.NextID;
    Dialog = old.Dialog;
    ShowEffect = old.ShowEffect;
    ReMark = old.ReMark;
    // An empty source list would otherwise wipe tracks already present here. When taken over, the
    // track records are shared by both paragraphs.
    if (!Items(old.AllTracks).empty()) AllTracks = old.AllTracks;
    return -1;
}

int EStoryDialogModel::ContainsCharactor(const std::string& chaID) const {
    const auto& characters = Items(AllCharactors);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i]->CharactorID == chaID) return static_cast<int>(i);
    }
    return -1;
}

void EStoryDialogModel::RemoveCharactor(int index) {
    // The range test also absorbs the -1 from ContainsCharactor, which makes removing an unknown
    // id a no-op.
    if (!AllCharactors || index < 0 || index >= static_cast<int>(AllCharactors->size())) return;
    AllCharactors->erase(AllCharactors->begin() + index);
}

// Only the first match goes; a second character with the same id stays.
void EStoryDialogModel::RemoveCharactor(const std::string& chaID) { RemoveCharactor(ContainsCharactor(chaID)); }

// One entry per character, repeated ids included, so positions match those in AllCharactors.
std::vector<std::string> EStoryDialogModel::GetAllCharacterIDs() const {
    std::vector<std::string> ids;
    for (const CharactorPtr& character : Items(AllCharactors)) ids.push_back(TextOr(character->CharactorID));
    return ids;
}

std::string EStoryDialogModel::GetBGInfoName(BGInfo info) {
    switch (info) {
        case BGInfo::Model3D: return "3D模型立绘";
        case BGInfo::ReName: return "起名";
        case BGInfo::Quality: return "画质选择";
        case BGInfo::ScrollCG: return "滚动字幕CG";
        case BGInfo::MainMapFinish: return "章节动画";
        case BGInfo::CreatePrefab: return "创建预制体";
        case BGInfo::Video: return "视频";
        case BGInfo::Click: return "点击";
        case BGInfo::LongClick: return "长按";
        case BGInfo::Multiple: return "多次点击";
        case BGInfo::Texture2D: return "2D贴图";
        case BGInfo::Model2D: return "2D模型立绘";
        // Covers none and the three audio kinds, which have no name of their own here.
        default: return "空";
    }
}

}  // namespace EStory

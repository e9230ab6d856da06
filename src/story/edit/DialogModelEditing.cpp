// The editing operations of a paragraph, for the authoring tools.
#include "engine/runtime/Debug.h"
#include "engine/text/FormatException.h"
#include "story/data/EStoryDialogModel.h"
#include "story/edit/DecimalText.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/edit/FUtility.h"
#include "story/edit/StrTool.h"

namespace EStory {
namespace {

using Info = EStoryDialogCharactorInfo;

// Throws for text that is not a 32-bit decimal integer, an empty cell included, instead of falling
// back to a default.
std::int32_t ParseDim(const std::string& isDim) {
    const auto value = ReadDecimal<std::int32_t>(isDim);
    if (!value) throw engine::FormatException("Input string was not in a correct format.");
    return *value;
}

// The character's fields that come from the settings: its kind and its 2D face position.
void FillFromSettings(Info& character, const std::string& id) {
    const EStoryDataSettingSO* settings = EStoryEditorSetting::Settings();
    // Without settings both fields keep the values the character was constructed with.
    if (settings == nullptr) return;
    character.facePosition = settings->Get2DFacePosion(id);
    character.charactorType = settings->GetCharactorType(id);
}

// The entry at `index`, or null when the list is absent or too short, which lets a caller pick a
// default entry by entry. The pointer refers into the list and holds until the list changes.
template <class T>
const T* At(const List<T>& list, std::size_t index) {
    return list && index < list->size() ? &(*list)[index] : nullptr;
}

std::string Count(std::size_t n) { return std::to_string(n); }

}  // namespace

// Works as a toggle: an id already in the paragraph is removed and gives -1, a new one is added
// and gives 1. Calling it twice with the same new id therefore takes the character out again.
int EStoryDialogModel::CheckAddCharactorID(const std::string& newId, CharactorLocation posInfo) {
    if (ContainsCharactor(newId) >= 0) {
        RemoveCharactor(newId);
        return -1;
    }
    auto character = std::make_shared<Info>();
    character->CharactorID = newId;
    character->ChaLocation = posInfo;
    character->modelType = Info::GetModelType(BGInfos);
    FillFromSettings(*character, newId);
    // The list may be absent, and it has to exist before it can be dereferenced below.
    if (!AllCharactors) AllCharactors.emplace();
    AllCharactors->push_back(std::move(character));
    return 1;
}

void EStoryDialogModel::AddCharactorID(const std::string& newId, CharactorLocation posInfo, std::string speakerResPath,
                                       const std::string& isDim, double shakeTime, const std::string& effect) {
    // Parsed before anything else, so a malformed value throws while the paragraph is still
    // unchanged.
    const std::int32_t notInShadow = ParseDim(isDim);
    // A 2D character without a path gets a default picture: id "1101" appends "1101/1101.png" to
    // the texture folder's path. For other presentation kinds the path stays empty.
    if (speakerResPath.empty() && BGInfos == BGInfo::Texture2D) {
        speakerResPath = FUtility::GetModelTexture2DPath().append(newId).append("/").append(newId).append(".png");
    }
    auto character = std::make_shared<Info>();
    character->CharactorID = newId;
    character->CharactorResPath = std::move(speakerResPath);
    character->ChaLocation = posInfo;
    character->NotInShadow = notInShadow;
    character->communicationType = Info::GetCharactorEffectType(effect);
    character->modelType = Info::GetModelType(BGInfos);
    character->showEffect = CharactorShowEffectParams();
    character->showEffect.shakeTime = shakeTime;
    FillFromSettings(*character, newId);
    if (!AllCharactors) AllCharactors.emplace();
    AllCharactors->push_back(std::move(character));
}

void EStoryDialogModel::AddCharactorIDs(const std::vector<std::string>& newIds, const List<CharactorLocation>& posInfos,
                                        const List<std::string>& charactorResPaths, const List<std::string>& charactorDims,
                                        const List<double>& shakeTimes, const List<std::string>& charactorEffects) {
    // A wrong count is reported but does not stop the import: characters beyond the end of a list
    // get the defaults below, and surplus entries are ignored. Three ids with two dim values leave
    // the third at "1". The lists for positions, paths and shake times fall back the same way,
    // without a message.
    if (charactorDims && charactorDims->size() != newIds.size()) {
        engine::Debug::LogError(std::string("报错：角色暗亮设置错误，角色数量必须等于暗亮设置数量，请检查Excel表格，当前角色数量 ：")
                                    .append(Count(newIds.size())).append("， 暗亮设置数： ").append(Count(charactorDims->size())));
    }
    if (charactorEffects && charactorEffects->size() != newIds.size()) {
        engine::Debug::LogError(std::string("报错：角色效果设置错误，角色数量必须等于暗亮设置数量，请检查Excel表格，当前角色数量 ：")
                                    .append(Count(newIds.size())).append("， 效果设置数： ").append(Count(charactorEffects->size())));
    }
    for (std::size_t i = 0; i < newIds.size(); ++i) {
        // Skips ids the paragraph already holds, and also repeats within `newIds`, since earlier
        // rounds have added them by now. The index still moves on, so the parallel lists stay
        // paired with their ids.
        if (ContainsCharactor(newIds[i]) >= 0) continue;
        const auto* position = At(posInfos, i);
        const auto* path = At(charactorResPaths, i);
        const auto* dim = At(charactorDims, i);
        const auto* shake = At(shakeTimes, i);
        const auto* effect = At(charactorEffects, i);
        // An empty path leaves the choice of a default picture to AddCharactorID. A dim value that
        // does not parse throws from there, and the characters of earlier rounds stay added.
        AddCharactorID(newIds[i], position ? *position : CharactorLocation::none, path ? *path : std::string(),
                       dim ? *dim : std::string("1"), shake ? *shake : 0.0, effect ? *effect : std::string("0"));
    }
}

void EStoryDialogModel::MakeCharacterDefaultPos() {
    static const std::vector<std::vector<CharactorLocation>> layouts = {
        {CharactorLocation::middle},
        {CharactorLocation::left, CharactorLocation::right},
        {CharactorLocation::left, CharactorLocation::middle, CharactorLocation::right},
    };
    const auto& characters = Items(AllCharactors);
    // Keeps the lookup below in range at both ends: an empty list would make the index wrap
    // around, and more than three characters have no layout, so their places stay as they are.
    if (characters.empty() || characters.size() > layouts.size()) return;
    const auto& layout = layouts[characters.size() - 1];
    for (std::size_t i = 0; i < characters.size(); ++i) characters[i]->ChaLocation = layout[i];
}

bool EStoryDialogModel::IsLegalCharacterPos() const {
    const auto& characters = Items(AllCharactors);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Info& character = *characters[i];
        if (character.ChaLocation == CharactorLocation::none) return false;
        // The bound is tested first because the last character has no neighbour. Two neighbours in
        // the list may share a place unless the first of them is a 3D model.
        const bool sharesWithNext = i + 1 < characters.size() && characters[i + 1]->ChaLocation == character.ChaLocation;
        if (character.modelType == Info::CharactorModelType::model3D && sharesWithNext) return false;
    }
    return true;
}

void EStoryDialogModel::AddAnimationClips(const std::string& characterID, const List<std::string>& clipNames,
                                          const List<std::int32_t>& priorities, BGInfo bgInfo) {
    const auto& names = Items(clipNames);
    if (names.empty()) return;
    // Divides the paragraph's time evenly over the names, blank ones included; the early return
    // above keeps the divisor from being zero. Integer division leaves the remainder unused at the
    // end: 60 ticks over 7 names give slots of 8 and 4 spare ticks.
    const std::int32_t slot = TotalTime / static_cast<std::int32_t>(names.size());
    std::int32_t start = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A blank name does not advance `start`, so later clips close up: with 60 ticks and three
        // names, the second blank, the clips lie at 0 to 20 and 20 to 40. Priorities are still
        // taken by the original index.
        if (StrTool::IsNullStr(names[i])) continue;
        const auto* priority = At(priorities, i);
        AddAnimationClip(characterID, names[i], start, start + slot, priority ? *priority : 0, bgInfo);
        start += slot;
    }
}

void EStoryDialogModel::AddAnimationClip(const std::string& characterID, const std::string& clipName, std::int32_t startTime,
                                         std::int32_t endTime, std::int32_t priority, BGInfo bgInfo) {
    // The clip name decides the lane, and GetTrackType judges existing tracks by the same rule
    // through their first event. A track without events reports none, which no clip name yields,
    // so it is passed over.
    const Track::TrackType type = Track::GetCorrespondingTrackType(clipName);
    bool matched = false;
    for (const TrackPtr& track : Items(AllTracks)) {
        if (track->GetTrackType() != type || TextOr(track->GetCharacterID()) != characterID) continue;
        track->AddAnimationClip(characterID, clipName, startTime, endTime, priority, bgInfo);
        // The loop goes on after a match, so each track of this kind and character receives the
        // clip.
        matched = true;
    }
    if (matched) return;
    auto track = std::make_shared<Track>();
    track->AddAnimationClip(characterID, clipName, startTime, endTime, priority, bgInfo);
    if (!AllTracks) AllTracks.emplace();
    AllTracks->push_back(std::move(track));
}

}  // namespace EStory

/*
 * Turns story paragraphs into findings that an author can read and locate. The list overloads walk
 * the paragraphs in order and pass each one with its index to the single-paragraph check, which
 * builds the location text from that index and the workbook row. Animation checks can yield
 * several findings per paragraph, the word check at most one per paragraph, and the id check stops
 * at its first. Nothing here changes the paragraphs.
 */
#include "story/check/PlotContentExamine.h"

#include <algorithm>
#include <cstdint>

#include "story/edit/DecimalText.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/edit/StrTool.h"
#include "ui/FilterWordMgr.h"

namespace EStory {
namespace {

constexpr const char* kAnimationCaption = "有不合规的动画数据，详见打印信息。";
constexpr const char* kWordCaption = "有敏感字，详见打印信息。";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the paragraph's presentation kind accepts the clip name; a kind without a name check
// accepts every clip.
bool IsKnownClip(BGInfo kind, const std::string& clip) {
    // For 2D pictures the clip is a number, not a name, and has to read as a 16-bit integer; a
    // word such as "smile" is refused.
    if (kind == BGInfo::Texture2D) return ReadDecimal<std::int16_t>(clip).has_value();
    if (kind != BGInfo::Model3D) return true;
    EStoryDataSettingSO* settings = EStoryEditorSetting::Settings();
    // Without settings there is no list to compare with, so the clip is accepted rather than every
    // animation being reported.
    return settings == nullptr || Contains(settings->GetAllAnimationClipNames(), clip);
}

// "(" + the words joined by ", " + ")", or nothing when none were found.
std::string WordGroup(const std::optional<std::vector<std::string>>& words) {
    // The empty result matters to CheckDialogStr, which takes it to mean that no word was found.
    if (!words || words->empty()) return {};
    std::string group = "(";
    for (std::size_t i = 0; i < words->size(); ++i) {
        if (i > 0) group.append(", ");
        group.append((*words)[i]);
    }
    return group.append(")");
}

std::string Row(const DialogModelPtr& model) { return std::to_string(model->RowIndexInTheTable); }

}  // namespace

// Index 4 with row 17 names editor row 5 and table row 17; the index counts from 0 and the editor
// from 1, while the row is printed as stored. A negative index leaves only the table part.
std::string PlotContentExamine::LocationSuffix(int modelIndex, int row) {
    std::string suffix;
    if (modelIndex >= 0) suffix.append("(在编辑器的").append(std::to_string(modelIndex + 1)).append("行)，");
    return suffix.append("(在表格的").append(std::to_string(row)).append("行)。");
}

std::vector<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckDialogAnimation(const Models& allModels) {
    std::vector<PlotIllegal> findings;
    for (std::size_t i = 0; i < allModels.size(); ++i) {
        auto found = CheckDialogAnimation(*allModels[i], static_cast<int>(i));
        // Findings of one paragraph stay together, and paragraphs keep their list order.
        findings.insert(findings.end(), found.begin(), found.end());
    }
    return findings;
}

std::vector<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckDialogAnimation(const EStoryDialogModel& model, int modelIndex) {
    const std::string suffix = LocationSuffix(modelIndex, model.RowIndexInTheTable);
    std::vector<PlotIllegal> findings;
    // Every finding of this paragraph shares the caption and location; only the prefix tells them
    // apart.
    const auto add = [&](const std::string& prefix) { findings.push_back({kAnimationCaption, prefix + suffix}); };
    if (!model.IsLegalCharacterPos()) {
        // The position test judges the stage as a whole, so the same finding is added once per
        // character: three characters give three equal entries.
        for (std::size_t i = 0; i < Items(model.AllCharactors).size(); ++i) add("错误的角色位置信息,");
    }
    const std::vector<std::string> onStage = model.GetAllCharacterIDs();
    for (const TrackPtr& track : Items(model.AllTracks)) {
        for (const PlotEventPtr& event : Items(track->AllEvents)) {
            if (event->Type != PlotEventType::animation) continue;
            const AnimationModel3DEvent& animation = event->AnimationData;
            // The four tests are independent, so one event can produce several findings. An event
            // without a target is reported as empty and, unless some character has an empty id,
            // also as not matching the stage.
            if (StrTool::IsNullStr(animation.AnimationTarget)) add("空的动画目标,");
            if (StrTool::IsNullStr(animation.AnimationClipID)) add("空的动画,");
            if (!Contains(onStage, TextOr(animation.AnimationTarget))) add("动画角色和上场角色不对应,");
            const std::string clip = TextOr(animation.AnimationClipID);
            // An empty clip reaches this test too, so on a 2D picture paragraph it is reported
            // both as empty and as unknown.
            if (!IsKnownClip(model.BGInfos, clip)) add("不存在的动画名称： " + clip);
        }
    }
    return findings;
}

std::vector<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckDialogStrs(const Models& allModels) {
    std::vector<PlotIllegal> findings;
    for (std::size_t i = 0; i < allModels.size(); ++i) {
        if (auto found = CheckDialogStr(*allModels[i], static_cast<int>(i))) findings.push_back(std::move(*found));
    }
    return findings;
}

std::optional<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckDialogStr(const EStoryDialogModel& model, int modelIndex) {
    const Qolibs::FilterWordMgr* filter = Qolibs::FilterWordMgr::Instance();
    const std::string inText = WordGroup(filter->GetAllSensitiveWords(TextOr(model.DialogString)));
    const std::string inSpeaker = WordGroup(filter->GetAllSensitiveWords(TextOr(model.SpeakerID)));
    if (inText.empty() && inSpeaker.empty()) return std::nullopt;
    // The word groups come after the location, text first and speaker second: "(a, b)(c)" means a
    // and b were found in the text and c in the speaker.
    return PlotIllegal{kWordCaption, "敏感字," + LocationSuffix(modelIndex, model.RowIndexInTheTable) + inText + inSpeaker};
}

std::optional<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckUniqueID(const DialogPage& section) {
    return CheckUniqueID(Items(section.AllDialogModels));
}

// Each paragraph is first tested for a negative id and then compared with all later ones, so the
// earliest paragraph involved decides what is reported. Ids 3, 5, 3 name editor rows 1 and 3; ids
// 4, 4, -1 report the repeated 4, not the negative id. A paragraph still at the default id -1
// counts as negative.
std::optional<PlotContentExamine::PlotIllegal> PlotContentExamine::CheckUniqueID(const Models& allModels) {
    for (std::size_t i = 0; i < allModels.size(); ++i) {
        const DialogModelPtr& model = allModels[i];
        const std::string editorRow = std::to_string(i + 1);
        if (model->UniqueID < 0) {
            // The location is part of the caption here, so the detail text stays empty.
            return PlotIllegal{"uniqueID 不能是负数。(在编辑器的" + editorRow + "行)，(在表格的" + Row(model) + "行)。", ""};
        }
        for (std::size_t j = i + 1; j < allModels.size(); ++j) {
            if (allModels[j]->UniqueID != model->UniqueID) continue;
            return PlotIllegal{"uniqueID 不能重复。(在编辑器的" + editorRow + "行和" + std::to_string(j + 1) + "行)，(在表格的" +
                                   Row(model) + "行和" + Row(allModels[j]) + "行)。",
                               ""};
        }
    }
    return std::nullopt;
}

}  // namespace EStory

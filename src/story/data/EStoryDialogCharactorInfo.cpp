/*
 * Two stateless mappings translate a paragraph's presentation kind and a workbook cell into a
 * character's enums; neither can fail, since each has a fallback.
 */
#include "story/data/EStoryDialogCharactorInfo.h"

#include "story/data/EStoryDialogModel.h"

namespace EStory {

EStoryDialogCharactorInfo::CharactorModelType EStoryDialogCharactorInfo::GetModelType(BGInfo info) {
    switch (info) {
        case BGInfo::Texture2D: return CharactorModelType::texture2D;
        case BGInfo::Model2D: return CharactorModelType::model2D;
        // Kinds that are not about characters, such as Video or Click, also end here.
        default: return CharactorModelType::model3D;
    }
}

EStoryDialogCharactorInfo::CommunicationType EStoryDialogCharactorInfo::GetCharactorEffectType(std::string_view cell) {
    if (cell == "-1") return CommunicationType::none;
    if (cell == "1") return CommunicationType::vidioCall;
    if (cell == "2") return CommunicationType::voiceCalls;
    // Besides "0", an empty or unrecognised cell counts as normal.
    return CommunicationType::normal;
}

}  // namespace EStory

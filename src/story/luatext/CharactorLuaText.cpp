// The Lua table text of a character on stage.
#include "engine/runtime/Debug.h"
#include "story/data/EStoryDialogCharactorInfo.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/luatext/LuaText.h"

namespace EStory {
namespace {
// The cast comes first, so enumerations, flags and numbers share one path; a fraction would be cut
// off.
std::string Number(auto value) { return std::to_string(static_cast<std::int32_t>(value)); }
}  // namespace

// Not const: for a character that is not model3D it overwrites facePosition from the settings, so
// exporting also changes the record. Such a character gets two more values, x and y, after the
// four that are written for both kinds.
std::string EStoryDialogCharactorInfo::GetModelTidLuaStr() {
    const std::string id = TextOr(CharactorID);
    std::string text = std::string("{ ").append(Number(ChaLocation)).append(", ").append(LuaText::Quoted(id)).append(", ");
    // Both enumerations are written one lower than they are stored: a stored 1 becomes 0, and a
    // stored 0 would become -1.
    text.append(Number(static_cast<std::int32_t>(charactorType) - 1)).append(", ");
    text.append(Number(static_cast<std::int32_t>(communicationType) - 1));
    if (modelType != CharactorModelType::model3D) {
        if (const EStoryDataSettingSO* settings = EStoryEditorSetting::Settings()) facePosition = settings->Get2DFacePosion(id);
        // A zero position is logged but still written, so the table keeps its six values.
        if (facePosition.EqualZero()) engine::Debug::LogError(std::string("生成lua配置失败： 角色 ").append(id).append(" 未成功定位底图位置"));
        text.append(", ").append(LuaText::Number(facePosition.x)).append(", ").append(LuaText::Number(facePosition.y));
    }
    return text.append("}");
}

std::string EStoryDialogCharactorInfo::Get_model_pos_luaStr() const {
    return std::string("{ ").append(LuaText::Number(PosOffset.x)).append(",").append(LuaText::Number(PosOffset.y)).append(",")
        .append(LuaText::Number(PosOffset.z)).append("}");
}

std::string EStoryDialogCharactorInfo::Get_update_model_luaStr() const {
    return std::string("{ ").append(Number(ChaLocation)).append(",").append(Number(NotInShadow)).append("}");
}

}  // namespace EStory

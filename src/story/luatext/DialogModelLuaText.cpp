// The Lua table text of a paragraph.
#include "story/data/EStoryDialogModel.h"
#include "story/luatext/StructToStringConverter.h"

namespace EStory {
namespace {

// "{" + each item's text joined by "," + "}".
template <class Items, class Text>
std::string Table(const Items& items, Text text) {
    // The comma goes before each item but the first, so no items give "{}" and the items 1 and 2
    // give "{1,2}".
    std::string table = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) table.push_back(',');
        table.append(text(items[i]));
    }
    return table.append("}");
}

}  // namespace

// Not const because each character's own text call may refresh its stored face position.
std::string EStoryDialogModel::GetModelTidLuaStr() {
    return Table(Items(AllCharactors), [](const CharactorPtr& character) { return character->GetModelTidLuaStr(); });
}

// A character whose effect is unused still adds its "{}", so the n-th entry stays that of the n-th
// character.
std::string EStoryDialogModel::GetModelShowEffectLuaStr() const {
    return Table(Items(AllCharactors), [](const CharactorPtr& character) {
        return StructToStringConverter<CharactorShowEffectParams>::ConvertToString(character->showEffect);
    });
}

std::string EStoryDialogModel::GetPageShowEffectLuaStr() const {
    std::string text = StructToStringConverter<BackgroundShowEffectParams>::ConvertToString(pageShowEffect);
    // "{}" is what the converter returns for a record that says HasNotUse. Here it becomes an
    // empty text, so a caller can tell by emptiness that the page has no effect to write.
    return text == "{}" ? std::string() : text;
}

std::string EStoryDialogModel::Get_abreast_id_luaStr() const {
    return Table(BranchExcelRows, [](std::int32_t row) { return std::to_string(row); });
}

std::string EStoryDialogModel::GetAllEventLuaStr() const {
    std::string text = "{ ";
    const auto& events = Items(AllEvents);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) text.append(", ");
        text.append(events[i]->GetLuaStr());
    }
    return text;
}

}  // namespace EStory

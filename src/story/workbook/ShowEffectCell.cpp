// Parsing a row's show-effect cell into the paragraph's presentation fields.
#include <functional>

#include "engine/runtime/Debug.h"
#include "engine/text/FormatException.h"
#include "story/edit/DecimalText.h"
#include "story/workbook/ReadExcelFile.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {
namespace {

constexpr const char* kDefaultTransitionPrefab = "arts/storyPrefab/prefab/common/prefab/StoryMask.prefab";
// The number found through these names is cast to DisappearType as it is, so the order must match
// that enum.
constexpr std::string_view kDisappearTypeNames[] = {"None", "CutInLR", "CutInTD", "FadeLR", "FadeTD", "FadeMid"};

// "ID {rowID} ：{what} {value} {why}" as the importer's messages read.
void LogBadValue(std::string_view what, std::string_view value, std::string_view why) {
    // The row is taken from the shared rowID, so it is the one whose conversion set it last. The
    // pieces are joined without separators; spaces and colons come from the callers' texts.
    engine::Debug::LogError(std::string("ID ").append(ReadExcelFile::rowID).append(what).append(value).append(why));
}

// On a bad value the field keeps what it held before, and the rest of the cell is still processed.
void ReadDoubleInto(double& field, const std::string& value, std::string_view what, std::string_view why) {
    if (const auto number = WorkbookText::ReadDouble(value)) {
        field = *number;
    } else {
        LogBadValue(what, value, why);
    }
}

void ReadDisappearTypeInto(DisappearType& field, const std::string& value, std::string_view what) {
    if (const auto number = WorkbookText::ReadNameOrNumber(value, kDisappearTypeNames)) {
        field = static_cast<DisappearType>(*number);
    } else {
        LogBadValue(what, value, " 输入错误，参数应为 int 类型");
    }
}

// Replaces the list instead of adding to it, so of two items with the same key the later one wins.
// Empty pieces are dropped: "a、、b" gives a and b, while "、" alone leaves nothing, is logged and
// keeps the old list.
void ReadEffectsInto(List<std::string>& field, const std::string& value, std::string_view what) {
    std::vector<std::string> effects;
    for (std::string& piece : WorkbookText::Split(value, "、")) {
        if (!piece.empty()) effects.push_back(std::move(piece));
    }
    if (effects.empty()) {
        LogBadValue(what, value, " 输入错误，参数应为 int 类型");
    } else {
        field = std::move(effects);
    }
}

// Fails in two ways. A wrong number of parts, such as "3" or "3、4、5", is logged and skipped, but
// two parts that are not both numbers throw and end the row's conversion.
void ReadWordOffset(BackgroundShowEffectParams& effect, const std::string& value) {
    const std::vector<std::string> parts = WorkbookText::Split(value, "、");
    if (parts.size() != 2) {
        LogBadValue(" ：文字位置参数 ", value, " 输入错误，参数应该写成 文字位置：x、y 的形式");
        return;
    }
    const auto x = WorkbookText::ReadDouble(parts[0]);
    const auto y = WorkbookText::ReadDouble(parts[1]);
    if (!x || !y) throw engine::FormatException("Input string was not in a correct format.");
    // Written only once both parts have been read, so the offset is never half updated.
    effect.wordOffsetX = *x;
    effect.wordOffsetY = *y;
}

// The key is searched for in the whole item; `apply` receives only the text after the first colon,
// which is empty when there is no colon.
struct Rule {
    std::string_view key;
    std::function<void(EStoryDialogModel&, const std::string&)> apply;
};

// The rules after the transition, in the order they are tried; the first whose key the item
// holds applies.
const std::vector<Rule>& Rules() {
    using M = EStoryDialogModel;
    using V = const std::string&;
    // Because the search covers the value as well, order decides when an item holds two keys:
    // "背景特效开始:回忆" applies the 回忆 rule, which comes first. A new key that contains an existing one
    // has to stand before it.
    static const std::vector<Rule> rules = {
        {"回忆", [](M& m, V) { m.Is_memory = 1; }},
        {"背景亮度", [](M& m, V v) { ReadDoubleInto(m.pageShowEffect.brightness, v, " ：背景亮度参数 ", " 输入错误，参数应为 double 类型"); }},
        {"背景音乐响度",
         [](M& m, V v) {
             ReadDoubleInto(m.pageShowEffect.backgroundMusicVolume, v, " ：背景音乐响度参数 ", " 输入错误，参数应为 double 类型");
         }},
        {"文字位置", [](M& m, V v) { ReadWordOffset(m.pageShowEffect, v); }},
        {"背景淡入", [](M& m, V v) { ReadDisappearTypeInto(m.pageShowEffect.appearType, v, " ：背景淡入参数 "); }},
        {"背景淡出", [](M& m, V v) { ReadDisappearTypeInto(m.pageShowEffect.disappearType, v, " ：背景淡出参数 "); }},
        {"背景特效开始", [](M& m, V v) { ReadEffectsInto(m.pageShowEffect.backgroundStartEffects, v, " ：背景特效开始参数 "); }},
        {"背景特效结束", [](M& m, V v) { ReadEffectsInto(m.pageShowEffect.backgroundStopEffects, v, " ：背景特效结束参数 "); }},
        {"闪屏次数",
         [](M& m, V v) {
             if (const auto count = ReadDecimal<std::int32_t>(v)) {
                 m.pageShowEffect.splashCount = *count;
             } else {
                 LogBadValue(" 闪屏次数 ", v, " 输入错误，参数应为 int 类型");
             }
         }},
        {"闪屏时间", [](M& m, V v) { ReadDoubleInto(m.pageShowEffect.splashTime, v, " 闪屏时间 ", " 输入错误，参数应为double类型"); }},
        {"上下震动距离",
         [](M& m, V v) { ReadDoubleInto(m.pageShowEffect.shakeTopDownDistance, v, " 上下震动距离 ", " 输入错误，参数应为double类型"); }},
        {"左右震动距离",
         [](M& m, V v) { ReadDoubleInto(m.pageShowEffect.shakeLeftRightDistance, v, " 左右震动距离 ", " 输入错误，参数应为double类型"); }},
    };
    return rules;
}

}  // namespace

void ReadExcelFile::SetShowEffect(EStoryDialogModel& model, const std::string& showEffect) {
    // Line breaks are removed first, so an item may wrap inside the cell without breaking its key
    // or value. The text without breaks is also what ends up in DialogString.
    const std::string cell = WorkbookText::ReplaceAll(WorkbookText::ReplaceAll(showEffect, "\n", ""), "\r", "");
    for (const std::string& item : WorkbookText::Split(cell, ",")) {
        // Only the first colon divides the item: "背景亮度:0.5" gives "0.5", and any later colon stays
        // in the value.
        const std::size_t colon = item.find(':');
        const std::string value = colon == std::string::npos ? std::string() : item.substr(colon + 1);
        // A transition ends the parsing. In "背景亮度:0.5,黑屏转场,回忆" the brightness is applied, the
        // transition is set, and 回忆 is never reached.
        if (item.find("黑屏转场") != std::string::npos || item.find("转场效果") != std::string::npos) {
            // A value names the prefab to use; the bare keyword falls back to the default one.
            model.prefabPath = value.empty() ? std::string(kDefaultTransitionPrefab) : value;
            model.Dialog = 0;
            model.RunTalkTime = 1000;
            model.DestoryTime = 3000;
            break;
        }
        for (const Rule& rule : Rules()) {
            // An item that holds none of the keys passes through all the rules without effect and
            // without a message.
            if (item.find(rule.key) == std::string::npos) continue;
            rule.apply(model, value);
            break;
        }
    }
    // Runs after a transition's break too, so DialogString receives the whole cell in either case.
    model.DialogString = cell;
}

}  // namespace EStory

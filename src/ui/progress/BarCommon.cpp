/*
 * Turns a bar's value and total into a fill scale, a tween and a text. FillOf divides without a
 * check and relies on a nonzero total, which Adjust ensures, whereas Percent handles a total of 0
 * itself.
 */
#include "ui/progress/BarCommon.h"

#include <cstdint>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Qolibs::bar {

void Adjust(int& current, int& total) {
    if (current < 0) current = 0;
    if (total < 2) total = 1;
}

void AttachLeft(engine::RectTransform* rect) {
    if (rect == nullptr) return;
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetLocalScale({1, 1, 1});
}

Layout Measure(engine::RectTransform* fill, engine::RectTransform* background) {
    Layout layout;
    if (fill == nullptr) return layout;
    if (background == nullptr) {
        layout.width = fill->sizeDelta().x;
        layout.height = fill->sizeDelta().y;
        return layout;
    }
    layout.offsetX = fill->anchoredPosition().x - background->anchoredPosition().x;
    layout.offsetY = fill->anchoredPosition().y - background->anchoredPosition().y;
    // The left offset is taken to repeat on the right: a background 200 wide with an offset of 5
    // leaves 200 - 2 * 5 = 190.
    layout.width = background->sizeDelta().x - 2 * layout.offsetX;
    layout.height = background->sizeDelta().y - 2 * layout.offsetY;
    return layout;
}

float FillOf(int value, int total) { return static_cast<float>(value) / static_cast<float>(total); }

std::shared_ptr<engine::Tween> TweenFill(engine::RectTransform* rect, float scale, float seconds) {
    if (rect == nullptr) return nullptr;
    return engine::TransformTweens::ScaleX(rect, scale, seconds);
}

std::string Percent(int current, int total) {
    if (total <= 0) return "0";
    // The division cuts rather than rounds: 1 of 12 gives 1000 / 12 = 83, written "8.3".
    const std::int64_t perMille = static_cast<std::int64_t>(current) * 1000 / total;
    std::string text = std::to_string(perMille / 10);
    if (perMille % 10 != 0) {
        text.push_back('.');
        text.push_back(static_cast<char>('0' + perMille % 10));
    }
    return text;
}

void TextWriter::Rewrite(engine::Text& text, const Values& values, const std::string& word) {
    std::string written;
    switch (values.type) {
        case kCurrent: written = word + std::to_string(values.current); break;
        case kCurrentOfTotal:
            written = word + std::to_string(values.current) + "/" + std::to_string(values.total);
            break;
        case kPercent: written = word + Percent(values.current, values.total) + "%"; break;
        case kRequestedOfTotal:
            written = word + std::to_string(values.requested) + "/" + std::to_string(values.total);
            break;
        // Returns before anything is stored, so the text stays and the saved values still describe
        // the last write.
        default: return;
    }
    mValues = values;
    mWord = word;
    text.SetText(std::move(written));
    // Read after SetText, so that a later change by other code shows as a different version and
    // Write formats again.
    mVersion = text.textVersion();
}

void Finish(std::shared_ptr<engine::Tween>& slot) {
    if (!slot) return;
    // This copy keeps the tween alive while its completion may replace the slot's content; Stop
    // then acts on whatever the slot holds.
    const std::shared_ptr<engine::Tween> running = slot;
    if (running->IsActive() && !running->IsComplete()) running->Complete();
    Stop(slot);
}

void Stop(std::shared_ptr<engine::Tween>& slot) {
    if (slot && slot->IsActive()) slot->Kill();
    slot.reset();
}

}  // namespace Qolibs::bar

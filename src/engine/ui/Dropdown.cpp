/*
 * Keeps the option list, the chosen index and the caption text. Both value setters go through Set,
 * which limits the index to the list and updates the caption before telling listeners. Edits to
 * the list leave the caption alone until RefreshShownValue runs.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) mOptions.push_back({text, nullptr});
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    mOptions.insert(mOptions.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
    mOptions.clear();
    // Index 0 is the one value that stands for an empty list; listeners are not told of this
    // reset.
    mValue = 0;
}

void Dropdown::RefreshShownValue() {
    Text* caption = mCaptionText.get();
    if (caption == nullptr) return;
    caption->SetText(mOptions.empty() ? std::string() : mOptions[static_cast<size_t>(mValue)].text);
}

void Dropdown::Set(int value, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0. With none, the max keeps the upper bound at
    // 0, as std::clamp needs bounds in order.
    const int last = std::max(0, static_cast<int>(mOptions.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    // An unchanged index skips the caption too, so loading a value of 0 into a new drop-down
    // relies on the Loaded step in Fields to show its text.
    if (clamped == mValue) return;
    mValue = clamped;
    RefreshShownValue();
    // Runs last, so a listener that reads the value or caption finds the new state.
    if (notify) mOnValueChanged.Invoke(mValue);
}

std::vector<std::string> Dropdown::optionTexts() const {
    std::vector<std::string> texts;
    texts.reserve(mOptions.size());
    for (const OptionData& option : mOptions) texts.push_back(option.text);
    return texts;
}

void Dropdown::SetOptionTexts(std::vector<std::string> texts) {
    ClearOptions();
    AddOptions(texts);
}

const FieldTable<Dropdown>& Dropdown::Fields() {
    // The options come before the value, which they bound; the caption shows it once it stands.
    static const auto table = FieldTable<Dropdown>()
                                  .Include(Selectable::Fields())
                                  .Property("options", &Dropdown::optionTexts, &Dropdown::SetOptionTexts)
                                  .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
                                  .Reference("template", &Dropdown::templateRect, &Dropdown::SetTemplate)
                                  .Reference("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText)
                                  .Reference("itemText", &Dropdown::itemText, &Dropdown::SetItemText)
                                  .Loaded(&Dropdown::RefreshShownValue);
    return table;
}

}  // namespace engine

#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) mOptions.push_back({text, nullptr});
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    mOptions.insert(mOptions.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
    mOptions.clear();
    mValue = 0;
}

void Dropdown::RefreshShownValue() {
    Text* caption = mCaptionText.get();
    if (caption == nullptr) return;
    caption->SetText(mOptions.empty() ? std::string() : mOptions[static_cast<size_t>(mValue)].text);
}

void Dropdown::Set(int value, bool notify) {
    const int last = std::max(0, static_cast<int>(mOptions.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    if (clamped == mValue) return;
    mValue = clamped;
    RefreshShownValue();
    if (notify) mOnValueChanged.Invoke(mValue);
}

}  // namespace engine

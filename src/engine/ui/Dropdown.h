#pragma once
// A choice among options. The value is the chosen option's index, kept within the options (0
// with none); setting a new one raises onValueChanged once and shows the option's text in the
// caption. RefreshShownValue shows the current option again, for callers that changed the list.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Dropdown final : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    const std::vector<OptionData>& options() const { return mOptions; }
    void SetOptions(std::vector<OptionData> options) { mOptions = std::move(options); }
    // Appends, leaving the value and the caption as they are.
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return mValue; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Text* captionText() const { return mCaptionText.get(); }
    void SetCaptionText(Text* text) { mCaptionText = text; }
    void RefreshShownValue();
    UIEvent<int>& onValueChanged() { return mOnValueChanged; }

private:
    void Set(int value, bool notify);

    std::vector<OptionData> mOptions;
    int mValue = 0;
    Weak<Text> mCaptionText;
    UIEvent<int> mOnValueChanged;
};

}  // namespace engine

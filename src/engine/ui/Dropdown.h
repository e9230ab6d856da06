#pragma once
// A choice among options. The value is the chosen option's index, kept within the options (0
// with none); setting a new one raises onValueChanged once and shows the option's text in the
// caption. RefreshShownValue shows the current option again, for callers that changed the list.
// The template (the list's rectangle) and the item text (what each item of the list shows) are
// kept for the list the drop-down opens; the caption, template and item text are held weakly.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class Dropdown final : public Selectable {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Dropdown>& Fields();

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
    RectTransform* templateRect() const { return mTemplate.get(); }
    void SetTemplate(RectTransform* rect) { mTemplate = rect; }
    Text* itemText() const { return mItemText.get(); }
    void SetItemText(Text* text) { mItemText = text; }
    void RefreshShownValue();
    UIEvent<int>& onValueChanged() { return mOnValueChanged; }

private:
    void Set(int value, bool notify);
    // The options' texts, as templates carry them (their images are assets, set by code).
    std::vector<std::string> optionTexts() const;
    void SetOptionTexts(std::vector<std::string> texts);

    std::vector<OptionData> mOptions;
    int mValue = 0;
    Weak<Text> mCaptionText;
    Weak<RectTransform> mTemplate;
    Weak<Text> mItemText;
    UIEvent<int> mOnValueChanged;
};

}  // namespace engine

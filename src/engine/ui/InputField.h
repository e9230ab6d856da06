#pragma once
// A one-line text entry. Setting text raises onValueChanged with the new text when it changed;
// SetTextWithoutNotify changes it silently. A left click focuses the field while it takes input
// (see Selectable); a focused field takes what the player types (TypeText): each call is one
// edit and raises onValueChanged once if the text changed, a backspace removes the last
// character, a line end ends the edit. Ending the edit (a line end, DeactivateInputField, the
// field turning off) raises onEndEdit with the text. Nothing is taken while the field does not
// take input. The text component, when set, shows the text; the placeholder graphic, when set,
// is shown (enabled) exactly while the text is empty. Both are held weakly. The content type
// filters what is typed (never what is set): an integer field takes digits and a leading minus,
// a decimal field also one decimal point; the other types take every character. Main thread only.
#include <string>

#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class Graphic;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<InputField>& Fields();

    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };

    const std::string& text() const { return mText; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Text* textComponent() const { return mTextComponent.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);
    ContentType contentType() const { return mContentType; }
    void SetContentType(ContentType type) { mContentType = type; }
    UIEvent<std::string>& onValueChanged() { return mOnValueChanged; }
    UIEvent<std::string>& onEndEdit() { return mOnEndEdit; }

    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Keys typed since the last frame, as text: "\b" is a backspace, "\n" or "\r" a line end.
    void TypeText(const std::string& typed);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Show();
    // Whether the content type lets `c` follow `edited`.
    bool Accepts(const std::string& edited, char c) const;

    std::string mText;
    Weak<Text> mTextComponent;
    // Held as a component so that users of the field need not see the graphic.
    Weak<Component> mPlaceholder;
    bool mFocused = false;
    ContentType mContentType = ContentType::Standard;
    UIEvent<std::string> mOnValueChanged;
    UIEvent<std::string> mOnEndEdit;
};

}  // namespace engine

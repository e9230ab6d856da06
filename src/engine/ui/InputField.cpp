/*
 * Keeps what is on screen in step with mText: both text setters end in Show, which refreshes the
 * text component and the placeholder. Typing edits a copy that goes to SetText once, and that is
 * where the change event comes from. Focus gates both typing and the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

// Removes the last UTF-8 character, continuation bytes and all.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        // Bytes of the form 10xxxxxx continue a character, so popping goes on until a lead byte is
        // gone. For C3 A9, A9 is dropped and the loop continues, then C3 is dropped and it
        // returns.
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    if (text == mText) return;
    mText = std::move(text);
    Show();
    // Raised after the text is stored and shown, so a listener that reads the field sees the new
    // value.
    mOnValueChanged.Invoke(mText);
}

void InputField::SetTextWithoutNotify(std::string text) {
    mText = std::move(text);
    Show();
}

void InputField::SetTextComponent(Text* text) {
    mTextComponent = text;
    Show();
}

Graphic* InputField::placeholder() const { return static_cast<Graphic*>(mPlaceholder.get()); }

void InputField::SetPlaceholder(Graphic* placeholder) {
    mPlaceholder = placeholder;
    Show();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) mFocused = true;
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    // Cleared before the event, so a listener that calls back in here stops at the check above.
    mFocused = false;
    mOnEndEdit.Invoke(mText);
}

void InputField::TypeText(const std::string& typed) {
    if (!mFocused || !IsInteractable()) return;
    // Working on a copy makes the call one edit: "a\b" typed into an empty field ends where it
    // began, and SetText raises nothing.
    std::string edited = mText;
    bool ended = false;
    for (char c : typed) {
        if (c == '\b') {
            PopCharacter(edited);
        } else if (c == '\n' || c == '\r') {
            // Characters after the line end in the same call are dropped.
            ended = true;
            break;
        } else if (Accepts(edited, c)) {
            edited.push_back(c);
        }
    }
    SetText(std::move(edited));
    // Comes after SetText, so onValueChanged precedes onEndEdit, which then carries the final
    // text.
    if (ended) DeactivateInputField();
}

bool InputField::Accepts(const std::string& edited, char c) const {
    const bool number = mContentType == ContentType::IntegerNumber || mContentType == ContentType::DecimalNumber;
    if (!number) return true;
    if (c >= '0' && c <= '9') return true;
    // Checks work character by character, so "-" alone passes and the text need not yet be a whole
    // number.
    if (c == '-') return edited.empty();
    return c == '.' && mContentType == ContentType::DecimalNumber && edited.find('.') == std::string::npos;
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Show() {
    if (Text* shown = mTextComponent.get()) shown->SetText(mText);
    if (Graphic* hint = placeholder()) hint->SetEnabled(mText.empty());
}

const FieldTable<InputField>& InputField::Fields() {
    // The text entry uses the silent setter, so writing it through the table raises no
    // onValueChanged.
    static const auto table = FieldTable<InputField>()
                                  .Include(Selectable::Fields())
                                  .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
                                  .Property("contentType", &InputField::contentType, &InputField::SetContentType)
                                  .Reference("textComponent", &InputField::textComponent, &InputField::SetTextComponent)
                                  .Reference("placeholder", &InputField::placeholder, &InputField::SetPlaceholder);
    return table;
}

}  // namespace engine

/*
 * Finds a title and an input field anywhere in its subtree, forwards the field's changes to a
 * callback and reads its text as a string or number. With no field the setters do nothing, the
 * text is empty and the numbers are 0.
 */
#include "tools/skilleditor/STInput.h"

#include <charconv>
#include <cmath>

#include "tools/skilleditor/ChildComponentUtil.h"

namespace SkillEditor {
namespace {

// The whole text as a number of type V, else 0.
template <class V>
V Parse(const std::string& text) {
    V value{};
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus, so "+5" is read from the 5.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // Partial matches count as failures: "12" gives 12, but "12a", " 12" and empty text give 0, as
    // does 3000000000 read as a 32-bit int.
    return error == std::errc() && end == last ? value : V{};
}

}  // namespace

void STInput::Awake() {
    const auto texts = ChildComponentUtil::GetChildren<engine::Text>(&transform());
    if (const auto title = texts.find("TitleTxt"); title != texts.end()) mTxtTitle = title->second;
    const auto inputs = ChildComponentUtil::GetChildren<engine::InputField>(&transform());
    const auto input = inputs.find("InputField");
    if (input == inputs.end()) return;
    mInput = input->second;
    input->second->onValueChanged().AddListener([self = engine::Weak<STInput>(this)](const std::string& val) {
        if (STInput* widget = self.get()) widget->InputValueChanged(val);
    });
}

void STInput::SetInputType(engine::InputField::ContentType cType) {
    if (engine::InputField* input = mInput.get()) input->SetContentType(cType);
}

void STInput::SetInputTxt(const std::string& txt) {
    if (engine::InputField* input = mInput.get()) input->SetText(txt);
}

std::string STInput::GetInputStrVal() const {
    const engine::InputField* input = mInput.get();
    return input != nullptr ? input->text() : std::string();
}

int STInput::ParseInt(const std::string& text) { return Parse<int>(text); }

float STInput::ParseFloat(const std::string& text) {
    const float value = Parse<float>(text);
    // from_chars accepts "inf" and "nan" as valid floats; they become 0 here.
    return std::isfinite(value) ? value : 0.0f;
}

int STInput::GetInputIntVal() const { return ParseInt(GetInputStrVal()); }

float STInput::GetInputFloatVal() const { return ParseFloat(GetInputStrVal()); }

void STInput::InputValueChanged(const std::string&) {
    // The new text is not passed on; the callback reads it through the getters.
    if (mChangedCall) mChangedCall();
}

}  // namespace SkillEditor

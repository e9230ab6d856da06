#pragma once
// A titled text input of the tool's forms: at creation it takes "TitleTxt" (title) and
// "InputField" (the engine input) from anywhere below itself and listens to the text. Numbers
// read in the invariant form; an empty text or one that is no such number reads as 0. Main
// thread only.
#include <functional>
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

class STInput : public engine::MonoBehaviour {
public:
    using ChangedCall = std::function<void()>;

    void SetInputType(engine::InputField::ContentType cType);
    // Raises a change when the text differs.
    void SetInputTxt(const std::string& txt);
    std::string GetInputStrVal() const;
    int GetInputIntVal() const;
    float GetInputFloatVal() const;
    void ResetDirty() {}
    void SetInputChangeCall(ChangedCall call) { mChangedCall = std::move(call); }
    void InputValueChanged(const std::string& val);

    // The invariant-form number a whole text spells, else 0.
    static int ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);

    engine::Text* TitleText() const { return mTxtTitle.get(); }
    engine::InputField* Input() const { return mInput.get(); }

    void Awake() override;

private:
    engine::Weak<engine::Text> mTxtTitle;
    engine::Weak<engine::InputField> mInput;
    ChangedCall mChangedCall;
};

}  // namespace SkillEditor

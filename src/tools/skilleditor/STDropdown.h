#pragma once
// A titled dropdown of the tool's forms: at creation it takes its direct children "TitleTxt"
// (title) and "Dropdown" (the engine dropdown), listens to the dropdown's changes and applies
// options and an index given before then. The dropdown reports only real changes, so selecting
// the shown index again raises nothing. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

class STDropdown : public engine::MonoBehaviour {
public:
    using ChangedCall = std::function<void(int)>;

    // Keeps the options and, once the dropdown is there, replaces its options with them.
    void SetOptList(std::vector<std::string> opts);
    void SetCallback(ChangedCall call) { mChangedCall = std::move(call); }
    // Remembered always; applied when the dropdown is there.
    void SetSelIdx(int idx);
    // The dropdown's index; the remembered one while there is no dropdown.
    int GetSelIdx() const;
    void DropValueChanged(int idx);

    engine::Text* TitleText() const { return mTxtTitle.get(); }
    engine::Dropdown* GetDropdown() const { return mDropdown.get(); }

    void Awake() override;

private:
    void ApplyOptions();

    engine::Weak<engine::Text> mTxtTitle;
    engine::Weak<engine::Dropdown> mDropdown;
    int mTmpIdx = -1;
    ChangedCall mChangedCall;
    std::vector<std::string> mOpts;
};

}  // namespace SkillEditor

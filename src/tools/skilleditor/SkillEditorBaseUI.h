#pragma once
// The base-information panel: the animation, end time, move distance, display and camera of the
// selected skill. Its form widgets are found by descendant name at start and get their options
// from SkillEditorDef. A save with an end time of 0 or less is refused with a logged error and
// changes nothing. Main thread only.
#include <cstdint>

#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "tools/skilleditor/STDropdown.h"
#include "tools/skilleditor/STInput.h"
#include "tools/skilleditor/SkillEditorContentUI.h"

namespace SkillEditor {

class SkillEditorBaseUI : public SkillEditorContentUI, public engine::MessageReceiver {
public:
    // Runs once: nothing when the animation dropdown is already found.
    void InitUI();
    void SetDefault();
    void DisTypeChange(int idx);
    void AnimatTypeChange(int) {}
    void DisplayTypeChange(int) {}
    void CameraTypeChange(int) {}
    void DisInputValChange() {}

    // Shows the bridge's selected record; the id itself is not used.
    void SetupSkillId(std::int32_t skillId) override;
    void SaveSkillId() override;
    void RemoveSkillId() override;

    STDropdown* AnimatType() const { return mAnimatType.get(); }
    STInput* EndTimeInput() const { return mEndTimeInput.get(); }
    STDropdown* DisType() const { return mDisType.get(); }
    STInput* DisInput() const { return mDisInput.get(); }
    STDropdown* DisplayType() const { return mDisplayType.get(); }
    STDropdown* CameraType() const { return mCameraType.get(); }

    void Start() override { InitUI(); }

    // The handlers a template's button may name: InitUI, SetDefault, SaveSkillId, RemoveSkillId, DisInputValChange.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    void ShowDisInput(bool shown);

    engine::Weak<STDropdown> mAnimatType;
    engine::Weak<STInput> mEndTimeInput;
    engine::Weak<STDropdown> mDisType;
    engine::Weak<STInput> mDisInput;
    engine::Weak<STDropdown> mDisplayType;
    engine::Weak<STDropdown> mCameraType;
};

}  // namespace SkillEditor

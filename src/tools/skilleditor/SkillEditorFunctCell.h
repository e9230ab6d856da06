#pragma once
// One timed entry of the time-series panel. Its widgets come from its template; the kind
// dropdown's index is the entry's kind and arranges the cell (audio 60 high, effect and target
// 100), the effect-type dropdown shows the fields its type uses. An edit marks the cell as
// needing a save (yellow background, green once saved); SaveBtnClick writes the widgets into the
// entry, which is shared with the skill's record. The dropdowns' options are content; their
// indices are the values of SkillEditorDef's lists. Widgets are held weakly. Main thread only.
#include <functional>
#include <memory>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "tools/skilleditor/TimeBase.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorFunctCell : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorFunctCell>& Fields();

    // Status 1 asks for the cell's removal.
    using StatusCall = std::function<void(int, SkillEditorFunctCell*)>;

    const std::shared_ptr<TimeBase>& GetTimeBase() const { return mCurTimeBase; }
    void SetStatusCall(StatusCall call) { mStatusCall = std::move(call); }
    bool IsNeedSave() const { return mIsNeedSaveType; }

    void SetTimeData(std::shared_ptr<TimeBase> tb);
    void TypeChange(int changeIdx);
    void EftTypeChange(int changeIdx);
    void SetNeedSaveStatus(bool beNeed);
    void SaveBtnClick();
    void DeleteBtnClick();
    void InputChanget() { SetNeedSaveStatus(true); }
    void OtherDropdownChange(int) { SetNeedSaveStatus(true); }
    void UpdateCellHeight(float h);

    engine::Weak<engine::RectTransform> mRootRtrans;
    engine::Weak<engine::InputField> mTimeInput;
    engine::Weak<engine::Dropdown> mTypeDropdown;
    engine::Weak<engine::InputField> mAudioInput;
    engine::Weak<engine::GameObject> mEftGroup;
    engine::Weak<engine::Dropdown> mEftTypeDropdown;
    engine::Weak<engine::InputField> mEftInput;
    engine::Weak<engine::Dropdown> mEftPointDropdown;
    engine::Weak<engine::Dropdown> mEftEndPointDropdown;
    engine::Weak<engine::InputField> mEftSpeedInput;
    engine::Weak<engine::InputField> mEftEndTimeInput;
    engine::Weak<engine::InputField> mEftHeightInput;
    engine::Weak<engine::GameObject> mTargetGroup;
    engine::Weak<engine::Dropdown> mTargetActDropdown;
    engine::Weak<engine::InputField> mHitEftInput;
    engine::Weak<engine::Dropdown> mHitEftPointDropdown;
    engine::Weak<engine::Button> mBtnSave;
    engine::Weak<engine::Button> mBtnDelete;
    engine::Weak<engine::Image> mBg;
    engine::Weak<engine::LayoutElement> mLayoutEle;

    // Listens to its own widgets once they stand.
    void Awake() override;

    // The handlers a template's button may name: SaveBtnClick, DeleteBtnClick, InputChanget.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    bool mIsNeedSaveType = false;
    std::shared_ptr<TimeBase> mCurTimeBase;
    StatusCall mStatusCall;
};

}  // namespace SkillEditor

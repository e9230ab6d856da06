/*
 * Carries one timed entry between the skill's record and the cell's widgets. SetTimeData fills the
 * widgets from the entry, the listeners added in Awake rearrange the cell and mark it as edited,
 * and SaveBtnClick reads the widgets back into the same entry. Filling goes through the same
 * change handlers as a user's edit, so it can leave the cell marked; a caller that wants it
 * unmarked has to reset the mark after SetTimeData. Two values are translated on the way in and
 * out: the reaction, stored as a hash, and the hit point, stored with an offset.
 */
#include "tools/skilleditor/SkillEditorFunctCell.h"

#include <string>
#include <utility>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/FloatText.h"
#include "tools/skilleditor/SkillEditorDef.h"
#include "tools/skilleditor/Shown.h"
#include "tools/skilleditor/STInput.h"

namespace SkillEditor {
namespace {

using engine::Weak;

constexpr engine::Color kNeedsSave{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kSaved{0, 1, 0, 1};
constexpr float kAudioHeight = 60;
constexpr float kGroupHeight = 100;
// The hit-point dropdown's index is the point minus this.
constexpr int kHitPointBase = 5;

// The helpers below accept a widget the template left out or that has been destroyed: writing to
// it does nothing, reading it gives index 0 or empty text.
void Select(const Weak<engine::Dropdown>& dropdown, int idx) {
    if (engine::Dropdown* widget = dropdown.get()) widget->SetValue(idx);
}
int Index(const Weak<engine::Dropdown>& dropdown) { return dropdown ? dropdown->value() : 0; }

void Show(const Weak<engine::InputField>& input, const std::string& text) {
    if (engine::InputField* widget = input.get()) widget->SetText(text);
}
// A positive number's text, else "0".
std::string Positive(float value) { return value > 0 ? FloatText(value) : std::string("0"); }

std::string Text(const Weak<engine::InputField>& input) { return input ? input->text() : std::string(); }
// Numbers are parsed from the field's text at the time of the call; a missing field goes to the
// parser as an empty string.
float Float(const Weak<engine::InputField>& input) { return STInput::ParseFloat(Text(input)); }
int Int(const Weak<engine::InputField>& input) { return STInput::ParseInt(Text(input)); }


}  // namespace

// Only the kind and effect-type dropdowns change the layout; the other dropdowns and the inputs
// just mark the cell as edited.
void SkillEditorFunctCell::Awake() {
    const Weak<SkillEditorFunctCell> self(this);
    // This helper captures by reference because it runs only inside Awake, but the listener it
    // adds copies the weak self and the handler, since it outlives this call. An event that
    // arrives after the cell is destroyed finds self empty and is dropped.
    const auto onDropdown = [&](const Weak<engine::Dropdown>& dropdown, void (SkillEditorFunctCell::*handler)(int)) {
        if (engine::Dropdown* widget = dropdown.get()) {
            widget->onValueChanged().AddListener([self, handler](int idx) {
                if (SkillEditorFunctCell* cell = self.get()) (cell->*handler)(idx);
            });
        }
    };
    onDropdown(mTypeDropdown, &SkillEditorFunctCell::TypeChange);
    onDropdown(mEftTypeDropdown, &SkillEditorFunctCell::EftTypeChange);
    for (const auto* other : {&mEftPointDropdown, &mEftEndPointDropdown, &mTargetActDropdown, &mHitEftPointDropdown}) {
        onDropdown(*other, &SkillEditorFunctCell::OtherDropdownChange);
    }
    for (const auto* input : {&mTimeInput, &mAudioInput, &mEftInput, &mEftSpeedInput, &mEftEndTimeInput, &mEftHeightInput,
                              &mHitEftInput}) {
        if (engine::InputField* widget = input->get()) {
            widget->onValueChanged().AddListener([self](const std::string&) {
                if (SkillEditorFunctCell* cell = self.get()) cell->InputChanget();
            });
        }
    }
}

// The entry is shared, not copied, so a later save changes the object the caller also holds. Null
// is allowed and detaches the cell: the number fields show "0", the dropdowns go to their first
// option, and SaveBtnClick then writes nothing.
void SkillEditorFunctCell::SetTimeData(std::shared_ptr<TimeBase> tb) {
    mCurTimeBase = std::move(tb);
    // The entry is kept even if there is no kind dropdown; only the filling of the widgets is
    // skipped.
    if (!mTypeDropdown) return;
    const TimeBase* entry = mCurTimeBase.get();
    if (entry == nullptr) {
        for (const auto* input : {&mTimeInput, &mEftSpeedInput, &mEftEndTimeInput, &mEftHeightInput}) Show(*input, "0");
        for (const auto* dropdown : {&mTypeDropdown, &mEftTypeDropdown, &mEftPointDropdown, &mEftEndPointDropdown,
                                     &mTargetActDropdown, &mHitEftPointDropdown}) {
            Select(*dropdown, 0);
        }
        return;
    }
    // Selecting a different index runs TypeChange through the listener, which shows the fields of
    // that kind and sets the height.
    Select(mTypeDropdown, entry->TimeType);
    if (entry->TimeType == 0) TypeChange(0);  // index 0 again raises no change
    Show(mTimeInput, Positive(entry->StartTime));
    Show(mAudioInput, entry->AudioName);
    Select(mEftTypeDropdown, entry->EftType);
    // As with the kind, selecting 0 over 0 would not run the handler, so the layout for type 0 is
    // applied directly.
    if (entry->EftType == 0) EftTypeChange(0);
    Show(mEftInput, entry->EftName);
    // Speed is a whole number, unlike the times and the height, and is read back with Int; zero
    // and negative values are shown as "0".
    Show(mEftSpeedInput, entry->Speed > 0 ? std::to_string(entry->Speed) : std::string("0"));
    Show(mEftEndTimeInput, Positive(entry->EndTime));
    Show(mEftHeightInput, Positive(entry->EftHeight));
    Select(mEftPointDropdown, entry->EftPointType);
    Select(mEftEndPointDropdown, entry->EftEndPointType);
    // The record holds an animator hash and the dropdown needs a position: the hash of "hit01"
    // selects 1, an unknown hash selects 0.
    Select(mTargetActDropdown, SkillEditorDef::HitHash2Type(entry->TargetActType));
    Show(mHitEftInput, entry->HitEftName);
    // A stored point of 5 selects the first option and 7 the third; SaveBtnClick adds the same
    // base back.
    Select(mHitEftPointDropdown, entry->TargetHitPointType - kHitPointBase);
}

// Exactly one of the three parts is visible for a known kind: index 1 shows the effect group,
// hides the audio input and the target group, and makes the cell 100 high. Any other index leaves
// the layout as it is but still marks the cell as edited.
void SkillEditorFunctCell::TypeChange(int changeIdx) {
    if (changeIdx >= 0 && changeIdx <= 2) {
        SetShown(mAudioInput, changeIdx == 0);
        SetShown(mEftGroup, changeIdx == 1);
        SetShown(mTargetGroup, changeIdx == 2);
        UpdateCellHeight(changeIdx == 0 ? kAudioHeight : kGroupHeight);
    }
    SetNeedSaveStatus(true);
}

// Type 0 shows the end time alone, type 1 replaces it with speed and end point, and type 2 adds
// the height to those two. Hidden fields keep their text, and SaveBtnClick still reads them.
void SkillEditorFunctCell::EftTypeChange(int changeIdx) {
    SetShown(mEftEndTimeInput, changeIdx == 0);
    SetShown(mEftSpeedInput, changeIdx != 0);
    SetShown(mEftEndPointDropdown, changeIdx != 0);
    SetShown(mEftHeightInput, changeIdx == 2);
    SetNeedSaveStatus(true);
}

// The background is repainted only when the state changes. A new cell starts as not needing a
// save, so passing false to it keeps the template's own colour until the first edit.
void SkillEditorFunctCell::SetNeedSaveStatus(bool beNeed) {
    if (mIsNeedSaveType == beNeed) return;
    mIsNeedSaveType = beNeed;
    if (engine::Image* bg = mBg.get()) bg->SetColor(beNeed ? kNeedsSave : kSaved);
}

// Writes into the shared entry only; the script receives the change when SkillEditorCtrl::SaveBase
// runs for the skill. The mark is cleared first, so it goes away even when there is no entry to
// write to.
void SkillEditorFunctCell::SaveBtnClick() {
    SetNeedSaveStatus(false);
    TimeBase* entry = mCurTimeBase.get();
    if (entry == nullptr) return;
    const float time = Float(mTimeInput);
    // Only the setter of the selected kind is called. An index beyond the three kinds, such as
    // SKILL_TIME_SKIP, leaves the entry untouched.
    switch (Index(mTypeDropdown)) {
        case SkillEditorDef::SKILL_TIME_AUDIO:
            entry->SetAudioData(time, Text(mAudioInput));
            break;
        case SkillEditorDef::SKILL_TIME_EFT:
            entry->SetEftData(time, Index(mEftTypeDropdown), Text(mEftInput), Index(mEftPointDropdown), Int(mEftSpeedInput),
                              Index(mEftEndPointDropdown), Float(mEftEndTimeInput), Float(mEftHeightInput));
            break;
        case SkillEditorDef::SKILL_TIME_TARGET: {
            const auto& map = SkillEditorDef::TARGET_HIT_ACT_TYPE();
            const int act = Index(mTargetActDropdown);
            // The index is checked against the map before use: 4 gives the hash of "die", while -1
            // or 5 gives 0, which reads back as no reaction.
            const int hash = act >= 0 && act < static_cast<int>(map.size()) ? map[static_cast<size_t>(act)].second : 0;
            // Reverses the offset of SetTimeData, so option 2 is stored as point 7.
            entry->SetTargetData(time, hash, Text(mHitEftInput), Index(mHitEftPointDropdown) + kHitPointBase);
            break;
        }
        default:
            break;
    }
}

// Only asks the owner through the callback; the cell neither destroys itself nor touches the
// entry, and without a callback nothing happens.
void SkillEditorFunctCell::DeleteBtnClick() {
    if (mStatusCall) mStatusCall(1, this);
}

void SkillEditorFunctCell::UpdateCellHeight(float h) {
    if (engine::LayoutElement* layout = mLayoutEle.get()) layout->SetPreferredHeight(h);
}

// The strings are the names templates use for these references, so renaming a member must leave
// its string alone.
const engine::FieldTable<SkillEditorFunctCell>& SkillEditorFunctCell::Fields() {
    using C = SkillEditorFunctCell;
    static const auto table = engine::FieldTable<C>()
                                  .Reference("mRootRtrans", &C::mRootRtrans)
                                  .Reference("mTimeInput", &C::mTimeInput)
                                  .Reference("mTypeDropdown", &C::mTypeDropdown)
                                  .Reference("mAudioInput", &C::mAudioInput)
                                  .Reference("mEftGroup", &C::mEftGroup)
                                  .Reference("mEftTypeDropdown", &C::mEftTypeDropdown)
                                  .Reference("mEftInput", &C::mEftInput)
                                  .Reference("mEftPointDropdown", &C::mEftPointDropdown)
                                  .Reference("mEftEndPointDropdown", &C::mEftEndPointDropdown)
                                  .Reference("mEftSpeedInput", &C::mEftSpeedInput)
                                  .Reference("mEftEndTimeInput", &C::mEftEndTimeInput)
                                  .Reference("mEftHeightInput", &C::mEftHeightInput)
                                  .Reference("mTargetGroup", &C::mTargetGroup)
                                  .Reference("mTargetActDropdown", &C::mTargetActDropdown)
                                  .Reference("mHitEftInput", &C::mHitEftInput)
                                  .Reference("mHitEftPointDropdown", &C::mHitEftPointDropdown)
                                  .Reference("mBtnSave", &C::mBtnSave)
                                  .Reference("mBtnDelete", &C::mBtnDelete)
                                  .Reference("mBg", &C::mBg)
                                  .Reference("mLayoutEle", &C::mLayoutEle);
    return table;
}

bool SkillEditorFunctCell::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorFunctCell;
    // The message's argument is dropped because none of these handlers takes one.
    return RunClickHandler<P>(*this, method, {{"SaveBtnClick", &P::SaveBtnClick}, {"DeleteBtnClick", &P::DeleteBtnClick}, {"InputChanget", &P::InputChanget}});
}

}  // namespace SkillEditor

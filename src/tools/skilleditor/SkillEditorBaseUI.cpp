/*
 * Moves the base values of the selected skill between the form widgets and the record held by
 * SkillEditorCtrl. InitUI finds the widgets by name and wires them before anything is shown; after
 * that, setup copies record to widgets and save copies widgets to record. Each widget sits behind
 * a weak handle, and the small helpers skip a missing one or read it as index 0, so an incomplete
 * template still works in part.
 */
#include "tools/skilleditor/SkillEditorBaseUI.h"

#include <string>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/FloatText.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorDef.h"
#include "tools/skilleditor/Shown.h"

namespace SkillEditor {
namespace {

template <class T>
T* Named(const std::map<std::string, T*>& found, const std::string& name) {
    // A missing name is logged and gives null, which leaves the caller's weak field empty.
    const auto at = found.find(name);
    if (at != found.end()) return at->second;
    engine::Debug::LogError(std::string("skill editor: the base panel has no ").append(name));
    return nullptr;
}

void Select(const engine::Weak<STDropdown>& dropdown, int idx) {
    if (STDropdown* widget = dropdown.get()) widget->SetSelIdx(idx);
}

void Show(const engine::Weak<STInput>& input, const std::string& text) {
    if (STInput* widget = input.get()) widget->SetInputTxt(text);
}

int Index(const engine::Weak<STDropdown>& dropdown) { return dropdown ? dropdown->GetSelIdx() : 0; }

}  // namespace

void SkillEditorBaseUI::InitUI() {
    // The first wire call below fills this field, so it doubles as the mark that the panel is set
    // up.
    if (mAnimatType) return;
    const auto dropdowns = ChildComponentUtil::GetChildren<STDropdown>(&transform());
    const auto inputs = ChildComponentUtil::GetChildren<STInput>(&transform());
    const engine::Weak<SkillEditorBaseUI> self(this);
    const auto wire = [&](engine::Weak<STDropdown>& field, const char* name, void (SkillEditorBaseUI::*handler)(int),
                          const SkillEditorDef::Options& options) {
        field = Named(dropdowns, name);
        if (!field) return;
        field->SetOptList(options);
        // The widget keeps this callback, so it holds the panel weakly: a call that comes after
        // the panel is gone finds null and does nothing.
        field->SetCallback([self, handler](int idx) {
            if (SkillEditorBaseUI* panel = self.get()) (panel->*handler)(idx);
        });
    };
    wire(mAnimatType, "AnimatTDropdown", &SkillEditorBaseUI::AnimatTypeChange, SkillEditorDef::ANIMAT_TYPE());
    wire(mDisType, "DisDropdown", &SkillEditorBaseUI::DisTypeChange, SkillEditorDef::MOVE_DIST_TYPE());
    wire(mDisplayType, "DisplayTDropdown", &SkillEditorBaseUI::DisplayTypeChange, SkillEditorDef::DISPLAY_TYPE());
    wire(mCameraType, "CameraTDropdown", &SkillEditorBaseUI::CameraTypeChange, SkillEditorDef::CAMERA_TYPE());
    for (auto [field, name] : {std::pair{&mEndTimeInput, "EndTimeTInput"}, std::pair{&mDisInput, "DisTInput"}}) {
        *field = Named(inputs, name);
        if (STInput* input = field->get()) {
            input->SetInputChangeCall([self] {
                if (SkillEditorBaseUI* panel = self.get()) panel->DisInputValChange();
            });
        }
    }
    // Comes last because the selections need the widgets found and their option lists filled.
    SetDefault();
}

void SkillEditorBaseUI::SetDefault() {
    for (const auto* dropdown : {&mAnimatType, &mDisType, &mDisplayType, &mCameraType}) Select(*dropdown, 0);
    Show(mEndTimeInput, "0");
    Show(mDisInput, "0");
    ShowDisInput(false);
}

// Index 0 means the caster stays in place, so the distance input shows only for a later option.
void SkillEditorBaseUI::DisTypeChange(int idx) { ShowDisInput(idx > 0); }

void SkillEditorBaseUI::SetupSkillId(std::int32_t) {
    const SkillData* data = SkillEditorCtrl::Instance()->GetSeletedSkillData();
    if (data == nullptr) {
        for (const auto* dropdown : {&mAnimatType, &mDisType, &mDisplayType, &mCameraType}) Select(*dropdown, 0);
        Show(mEndTimeInput, "0");
        Show(mDisInput, "0");
        return;
    }
    Select(mAnimatType, data->AnimatType);
    Select(mDisplayType, data->DisplayOtherHeroType);
    Select(mCameraType, data->CameraType);
    Show(mEndTimeInput, FloatText(data->EndTime));
    // The record has no field for the move option, so it is derived: a TargetDis of 3 selects
    // option 1 and shows "3", while 0 selects option 0.
    if (data->TargetDis > 0) {
        Select(mDisType, 1);
        Show(mDisInput, std::to_string(data->TargetDis));
    } else {
        // The distance text can stay as it is, since a save ignores it while this dropdown is at
        // 0.
        Select(mDisType, 0);
    }
}

void SkillEditorBaseUI::SaveSkillId() {
    // A missing input counts as 0, as does text that is no number, so both end in the refusal
    // below.
    const float endTime = mEndTimeInput ? mEndTimeInput->GetInputFloatVal() : 0.0f;
    if (endTime <= 0) {
        engine::Debug::LogError("保存技能失败, 技能结束时间点未确认!!!");
        return;
    }
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
    // With the dropdown at 1 and the text "5" this gives 5; with the dropdown at 0 it gives 0
    // whatever the text says.
    const int dis = Index(mDisType) != 0 && mDisInput ? mDisInput->GetInputIntVal() : 0;
    // This changes the record in memory only; SaveBase is the step that sends it to the script.
    ctrl->SetBase(ctrl->GetSeletedSkillId(), endTime, Index(mAnimatType), dis, Index(mDisplayType), Index(mCameraType));
}

void SkillEditorBaseUI::RemoveSkillId() {
    for (const auto* dropdown : {&mAnimatType, &mDisplayType, &mCameraType, &mDisType}) Select(*dropdown, 0);
}

void SkillEditorBaseUI::ShowDisInput(bool shown) { SetShown(mDisInput, shown); }

bool SkillEditorBaseUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorBaseUI;
    // Buttons reach the methods through these strings, so a string must stay the same even if its
    // method is renamed.
    return RunClickHandler<P>(*this, method, {{"InitUI", &P::InitUI}, {"SetDefault", &P::SetDefault}, {"SaveSkillId", &P::SaveSkillId}, {"RemoveSkillId", &P::RemoveSkillId}, {"DisInputValChange", &P::DisInputValChange}});
}

}  // namespace SkillEditor

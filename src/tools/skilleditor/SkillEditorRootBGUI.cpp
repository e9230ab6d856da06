/*
 * Switches the title bar between showing an id and editing one, and carries ids between the id
 * input, the SkillEditorCtrl singleton and the main panel. The add and rename clicks record their
 * mode in mIsEditType; FinishClick reads it to choose the call on the singleton, so the mode must
 * stay set until then. An id that is to be displayed goes through ShowId, which also sets up the
 * main panel with it.
 */
#include "tools/skilleditor/SkillEditorRootBGUI.h"

#include <array>

#include "core/text/CompositeFormat.h"
#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/Shown.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorMainUI.h"

namespace SkillEditor {
namespace {

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void LogId(const char* format, std::int32_t id) {
    const std::array<engine::FormatArg, 1> args{std::int64_t{id}};
    engine::Debug::Log(Qolibs::CompositeFormat::Format(format, args));
}

}  // namespace

void SkillEditorRootBGUI::SetMainUI(SkillEditorMainUI* mainUI) { mMainUI = mainUI; }

void SkillEditorRootBGUI::SetTitle(const std::string& title) { SetText(mTxtTitle, title); }

void SkillEditorRootBGUI::OpenAddTimeBtn(bool beOpen) { SetShown(mBtnAddTime, beOpen); }

void SkillEditorRootBGUI::SetId(std::int32_t skillId) {
    // The early return skips ShowId, so the id text and the main panel keep their content while
    // the bar waits for a new id.
    if (skillId <= 0) {
        AddSkillClick();
        return;
    }
    ShowId(skillId);
    DisplayMode();
}

void SkillEditorRootBGUI::AddSkillClick() {
    mIsEditType = EditType::ADDSKILL;
    SetShown(mIdTextObj, false);
    SetShown(mBtnAddSkill, false);
    SetShown(mInputId, true);
    SetShown(mBtnFinish, true);
    SetShown(mRightBtnGroup, false);
    SetText(mTxtFinish, "添加完成");
}

void SkillEditorRootBGUI::RenameClick() {
    // Adding and renaming use the same widgets, so the add mode is entered first. An id text that
    // is not empty then turns it into a rename; in the reverse order AddSkillClick would overwrite
    // both the mode and the button text.
    AddSkillClick();
    if (mTxtIdTitle && !mTxtIdTitle->text().empty()) {
        mIsEditType = EditType::RENAME;
        SetText(mTxtFinish, "改名完成");
    }
}

void SkillEditorRootBGUI::FinishClick() {
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
    // A missing input widget counts as 0 and so ends in the refusal branch below.
    const std::int32_t id = mInputId ? mInputId->GetInputIntVal() : 0;
    // Starts as the typed id and falls back to the selected one on a refusal. With 1001 selected
    // and 1002 typed in rename mode, ReSetSkillId(1001, 1002) returning true shows 1002, and false
    // shows 1001.
    std::int32_t shown = id;
    if (id <= 0) {
        mIsEditType = EditType::NONE;
        LogId("技能ID [{0}] 输入错误", id);
        shown = ctrl->GetSeletedSkillId();
    } else if (mIsEditType == EditType::ADDSKILL) {
        if (!ctrl->AddSkillId(id)) {
            LogId("技能ID [{0}] 创建失败", id);
            shown = ctrl->GetSeletedSkillId();
        }
    } else if (mIsEditType == EditType::RENAME) {
        // Read before the call, so the fallback does not depend on what the call does to the
        // selection.
        const std::int32_t old = ctrl->GetSeletedSkillId();
        if (!ctrl->ReSetSkillId(old, id)) {
            LogId("技能ID [{0}] 更新失败", id);
            shown = old;
        }
    }
    if (mInputId) mInputId->SetInputTxt("");
    DisplayMode();
    // Reached on success and refusal alike, so the main panel is set up again even when the id did
    // not change.
    ShowId(shown);
    mIsEditType = EditType::NONE;
}

void SkillEditorRootBGUI::RemoveClick() {
    if (SkillEditorMainUI* main = mMainUI.get()) main->ShowRemoveAlert(SkillEditorCtrl::Instance()->GetSeletedSkillId());
}

void SkillEditorRootBGUI::SaveClick() {
    if (SkillEditorMainUI* main = mMainUI.get()) main->SaveSkillId();
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
    // Runs even when the main panel is gone; only the panel's own save above depends on it.
    ctrl->SaveBase(ctrl->GetSeletedSkillId());
}

void SkillEditorRootBGUI::DisplayMode() {
    SetShown(mIdTextObj, true);
    SetShown(mBtnAddSkill, true);
    SetShown(mInputId, false);
    SetShown(mBtnFinish, false);
    SetShown(mRightBtnGroup, true);
}

void SkillEditorRootBGUI::ShowId(std::int32_t skillId) {
    // RenameClick reads this text back to decide whether there is an id to rename.
    SetText(mTxtIdTitle, std::to_string(skillId));
    if (SkillEditorMainUI* main = mMainUI.get()) main->SetupSkillId(skillId);
}

const engine::FieldTable<SkillEditorRootBGUI>& SkillEditorRootBGUI::Fields() {
    using R = SkillEditorRootBGUI;
    static const auto table = engine::FieldTable<R>()
                                  .Reference("mInputId", &R::mInputId)
                                  .Reference("mTxtTitle", &R::mTxtTitle)
                                  .Reference("mTxtIdTitle", &R::mTxtIdTitle)
                                  .Reference("mIdTextObj", &R::mIdTextObj)
                                  .Reference("mBtnAddSkill", &R::mBtnAddSkill)
                                  .Reference("mBtnFinish", &R::mBtnFinish)
                                  .Reference("mTxtFinish", &R::mTxtFinish)
                                  .Reference("mRightBtnGroup", &R::mRightBtnGroup)
                                  .Reference("mBtnAddTime", &R::mBtnAddTime)
                                  .Reference("mMainUI", &R::mMainUI);
    return table;
}

bool SkillEditorRootBGUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorRootBGUI;
    return RunClickHandler<P>(*this, method, {{"AddSkillClick", &P::AddSkillClick}, {"RenameClick", &P::RenameClick}, {"FinishClick", &P::FinishClick}, {"AddTimeClick", &P::AddTimeClick}, {"RemoveClick", &P::RemoveClick}, {"SaveClick", &P::SaveClick}});
}

}  // namespace SkillEditor

/*
 * Rebuilds the panel from the selected skill's record and takes entries out of it again.
 * SetupSkillId is the common path: reloading and changing the filter both end there, and it passes
 * the entries that match mShowType to AddFunctCell. The record comes from the SkillEditorCtrl
 * singleton, not from the id given.
 */
#include "tools/skilleditor/SkillEditorTimeUI.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "tools/skilleditor/CellParts.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorDef.h"

namespace SkillEditor {
namespace {

// Skip entries match none of the single-kind filters, so they pass only under ALL.
bool Shows(SkillEditorTimeUI::ShowType type, const TimeBase& tb) {
    switch (type) {
        case SkillEditorTimeUI::ShowType::ALL:
            return true;
        case SkillEditorTimeUI::ShowType::AUDIO:
            return tb.TimeType == SkillEditorDef::SKILL_TIME_AUDIO;
        case SkillEditorTimeUI::ShowType::EFT:
            return tb.TimeType == SkillEditorDef::SKILL_TIME_EFT;
        case SkillEditorTimeUI::ShowType::TARGET:
            return tb.TimeType == SkillEditorDef::SKILL_TIME_TARGET;
        case SkillEditorTimeUI::ShowType::HIT:
            return false;  // names no kind of its own
    }
    return false;
}

}  // namespace

void SkillEditorTimeUI::InitUI() {
    // Start and a template's button can both call this; without the guard a second call would set
    // the filter back to ALL.
    if (mInitDone) return;
    mInitDone = true;
    const auto nodes = ChildComponentUtil::GetChildren(&transform());
    if (const auto content = nodes.find("Content"); content != nodes.end()) mContentParent = content->second;
    mShowType = ShowType::ALL;
}

void SkillEditorTimeUI::CellStatusCall(int, SkillEditorFunctCell* cell) {
    const auto found = std::find_if(mCells.begin(), mCells.end(), [cell](const auto& held) { return held.get() == cell; });
    // The null test matters because a handle whose cell is gone also yields null and could match a
    // null argument. A cell the panel does not hold is ignored.
    if (cell == nullptr || found == mCells.end()) return;
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
    // The serial is read from the cell, so the entry is removed before the cell is destroyed. A
    // cell without an entry is just taken off the panel.
    if (const auto& tb = cell->GetTimeBase()) ctrl->RemoveTimeData(ctrl->GetSeletedSkillId(), tb->TimeSn);
    mCells.erase(found);
    engine::Object::Destroy(cell->gameObject());
}

void SkillEditorTimeUI::ClearAllCells() { DestroyCells(mCells); }

void SkillEditorTimeUI::ReLoadCell() {
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
    // Must come before the rebuild, which takes its entries from the record the singleton then
    // holds.
    ctrl->ReReadAllData();
    SetupSkillId(ctrl->GetSeletedSkillId());
}

void SkillEditorTimeUI::SetupSkillId(std::int32_t) {
    // Clearing comes before the null check, so having no selected record leaves an empty panel
    // instead of the previous skill's cells.
    ClearAllCells();
    SkillData* data = SkillEditorCtrl::Instance()->GetSeletedSkillData();
    if (data == nullptr) return;
    // Sorts the record itself, not a copy, so the entries are visited in start-time order.
    data->SrotTimeBase();
    for (const auto& tb : data->AllTimeData) {
        if (Shows(mShowType, *tb)) AddFunctCell(tb);
    }
}

void SkillEditorTimeUI::SaveSkillId() {
    for (const auto& cell : mCells) {
        // Handles to cells that are gone are passed over, as are cells that report nothing to
        // save.
        if (cell && cell->IsNeedSave()) cell->SaveBtnClick();
    }
}

void SkillEditorTimeUI::ShowOnly(ShowType type) {
    // Stored first because SetupSkillId filters by this field.
    mShowType = type;
    SetupSkillId(SkillEditorCtrl::Instance()->GetSeletedSkillId());
}

const engine::FieldTable<SkillEditorTimeUI>& SkillEditorTimeUI::Fields() {
    static const auto table = engine::FieldTable<SkillEditorTimeUI>()
                                  .Reference("mBtnSave", &SkillEditorTimeUI::mBtnSave)
                                  .Reference("mBtnAdd", &SkillEditorTimeUI::mBtnAdd);
    return table;
}

bool SkillEditorTimeUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorTimeUI;
    return RunClickHandler<P>(*this, method, {{"InitUI", &P::InitUI}, {"ClearAllCells", &P::ClearAllCells}, {"ReLoadCell", &P::ReLoadCell}, {"ShowAllCell", &P::ShowAllCell}, {"ShowAudioCell", &P::ShowAudioCell}, {"ShowEftCell", &P::ShowEftCell}, {"ShowTargetCell", &P::ShowTargetCell}, {"ShowHitCell", &P::ShowHitCell}, {"SaveSkillId", &P::SaveSkillId}, {"RemoveSkillId", &P::RemoveSkillId}});
}

}  // namespace SkillEditor

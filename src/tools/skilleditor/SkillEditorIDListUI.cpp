/*
 * Keeps two lists of id cells, groups and items, which share AddCell for loading and filling and
 * differ in parent, callback and duplicate check. Each cell receives its list's click callback
 * when it is made, so SetGroupClickCall and SetItemClickCall have to come before the cells are
 * added; a later change does not reach existing cells. The lists hold their cells weakly, so a
 * cell destroyed elsewhere leaves an empty reference that the duplicate checks skip.
 */
#include "tools/skilleditor/SkillEditorIDListUI.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "tools/skilleditor/CellLoad.h"
#include "tools/skilleditor/CellParts.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorMainUI.h"

namespace SkillEditor {

// The nodes are found by name, so renaming one in the template leaves its reference empty; without
// "ItemScrollView" the two methods that move the view do nothing.
void SkillEditorIDListUI::Awake() {
    const auto nodes = ChildComponentUtil::GetChildren(&transform());
    const auto node = [&nodes](const char* name) -> engine::Transform* {
        const auto found = nodes.find(name);
        return found != nodes.end() ? found->second : nullptr;
    };
    mGroupContentParent = node("GroupContent");
    mItemContentParent = node("ItemContent");
    mItemScrollView = node("ItemScrollView");
}

void SkillEditorIDListUI::Setup() {
    ClearGroup();
    ClearItem();
}

SkillEditorIDCell* SkillEditorIDListUI::AddGroup(const std::string& title, int type, int optId,
                                                 const std::string& modelId) {
    // Kind and id must both match: kinds 1 and 2 may each have a group with id 7, but a second
    // group of kind 1 and id 7 is refused.
    const bool held = std::any_of(mGroupCells.begin(), mGroupCells.end(), [&](const auto& cell) {
        return cell && cell->CellType == type && cell->CellId == optId;
    });
    if (held) return nullptr;
    return AddCell(mGroupCells, mGroupContentParent.get(), mGroupClickCall, title, type, optId, modelId);
}

// Items are created with kind 0, so a click on item 12 calls back with 0 and 12. A duplicate id is
// ignored silently, and the first cell keeps its title.
void SkillEditorIDListUI::AddItem(const std::string& title, int idVal, const std::string& modelId) {
    const bool held =
        std::any_of(mItemCells.begin(), mItemCells.end(), [&](const auto& cell) { return cell && cell->CellId == idVal; });
    if (!held) AddCell(mItemCells, mItemContentParent.get(), mItemClickCall, title, 0, idVal, modelId);
}

SkillEditorIDCell* SkillEditorIDListUI::AddCell(std::vector<engine::Weak<SkillEditorIDCell>>& cells,
                                                engine::Transform* parent, const ClickCall& call,
                                                const std::string& title, int type, int id,
                                                const std::string& modelId) {
    auto* cell = LoadCell<SkillEditorIDCell>(kCellTemplate, parent);
    // A failed load adds nothing to the list, so the same key can be tried again later.
    if (cell == nullptr) return nullptr;
    cell->SetID(type, id, modelId);
    cell->SetTitle(title);
    cell->SetUseCall(call);
    cells.emplace_back(cell);
    return cell;
}

void SkillEditorIDListUI::ClearGroup() { DestroyCells(mGroupCells); }

void SkillEditorIDListUI::ClearItem() { DestroyCells(mItemCells); }

// Needs a target given through SetStopbyTrans beforehand; without one the view stays where it is.
void SkillEditorIDListUI::ItemContentToStopBy() {
    if (mItemScrollView && mStopByTrans) mItemScrollView->SetParent(mStopByTrans.get(), false);
}

// The view returns as a direct child of this panel, whichever node it was parked under.
void SkillEditorIDListUI::ItemContentBack() {
    if (mItemScrollView) mItemScrollView->SetParent(&transform(), false);
}

void SkillEditorIDListUI::SetMainUI(SkillEditorMainUI* mainUI) { mMainUI = mainUI; }

// Rereads the skills from the script and empties both lists. It adds no cells itself, so the lists
// stay empty until AddGroup and AddItem are called again.
void SkillEditorIDListUI::RefreshBtnClick() {
    SkillEditorCtrl::Instance()->ReadAllData();
    ClearGroup();
    ClearItem();
}

const engine::FieldTable<SkillEditorIDListUI>& SkillEditorIDListUI::Fields() {
    // Only the main panel comes from the template's fields; the content nodes are looked up in
    // Awake.
    static const auto table =
        engine::FieldTable<SkillEditorIDListUI>().Reference("mMainUI", &SkillEditorIDListUI::mMainUI);
    return table;
}

bool SkillEditorIDListUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorIDListUI;
    return RunClickHandler<P>(*this, method, {{"Setup", &P::Setup}, {"ClearGroup", &P::ClearGroup}, {"ClearItem", &P::ClearItem}, {"ItemContentToStopBy", &P::ItemContentToStopBy}, {"ItemContentBack", &P::ItemContentBack}, {"RefreshBtnClick", &P::RefreshBtnClick}});
}

}  // namespace SkillEditor

/*
 * Builds and walks a tree in which rows hold options and options hold rows, then flattens it into
 * a linked list of paragraphs. The open options are not kept on a stack: they are found again from
 * the root by following each last row whose BranchSwitch is on. Readers therefore add rows in
 * reading order, opening and closing options as they go, and flatten once the tree is complete.
 */
#include "story/workbook/BranchData.h"

namespace EStory {
namespace {

// A paragraph read from a section file may have no list of targets at all.
std::vector<std::int32_t>& Targets(EStoryDialogModel& model) {
    if (!model.BranchTargetIds) model.BranchTargetIds.emplace();
    return *model.BranchTargetIds;
}

}  // namespace

std::shared_ptr<BranchData> ExcelData::LastBranch() const { return AllBranches.empty() ? nullptr : AllBranches.back(); }

std::shared_ptr<BranchData> ExcelData::MakeNewBranch() { return AllBranches.emplace_back(std::make_shared<BranchData>()); }

std::shared_ptr<ExcelData> BranchData::CurrentLastData() const {
    return subBranchDatas.empty() ? nullptr : subBranchDatas.back();
}

BranchData* BranchData::GetCurrentBranch() {
    BranchData* branch = this;
    for (auto last = branch->CurrentLastData(); last && last->BranchSwitch && last->LastBranch(); last = branch->CurrentLastData()) {
        branch = last->LastBranch().get();
    }
    return branch;
}

// previousBranch trails the descent by one step. With one option open under the root's last row,
// the first turn stores the root and moves into the option; the second finds no open option on the
// option's last row and returns the root.
BranchData* BranchData::GetPreviousBranch(BranchData* previousBranch) {
    BranchData* branch = this;
    while (true) {
        const auto last = branch->CurrentLastData();
        if (!last) return nullptr;
        if (!last->BranchSwitch || !last->LastBranch()) return previousBranch;
        previousBranch = branch;
        branch = last->LastBranch().get();
    }
}

void BranchData::ConvertToDialogModels_Linear(std::vector<DialogModelPtr>& allModels) const {
    // Rows A(1) and C(5), with option 2 under A holding B(3) and end row 4, come out as 1, 2, 3,
    // 4, 5 with links 1 to 2, 2 to 3 and 3 to 5. Links are appended, so target lists left from an
    // earlier pass must be cleared first.
    for (std::size_t k = 0; k < subBranchDatas.size(); ++k) {
        const ExcelData& row = *subBranchDatas[k];
        const bool lastRow = k + 1 == subBranchDatas.size();
        const std::int32_t nextId = lastRow ? -1 : subBranchDatas[k + 1]->Model->UniqueID;
        allModels.push_back(row.Model);
        if (row.AllBranches.empty()) {
            if (!lastRow) Targets(*row.Model).push_back(nextId);
            continue;
        }
        for (const auto& option : row.AllBranches) {
            Targets(*row.Model).push_back(option->Model->UniqueID);
            allModels.push_back(option->Model);
            if (const auto first = option->subBranchDatas.empty() ? nullptr : option->subBranchDatas.front()) {
                Targets(*option->Model).push_back(first->Model->UniqueID);
            }
            option->ConvertToDialogModels_Linear(allModels);
            // The option's last content paragraph sits just before its end row.
            allModels[allModels.size() - 2]->BranchTargetIds = std::vector<std::int32_t>{nextId};
        }
    }
}

ExcelData& BranchData::AddRow(DialogModelPtr model, std::int32_t realRowIndex) {
    auto row = std::make_shared<ExcelData>();
    row->RowIndexInTheTable = model->RowIndexInTheTable;
    row->RealRowIndex = realRowIndex;
    row->Model = std::move(model);
    return *subBranchDatas.emplace_back(std::move(row));
}

bool BranchData::OpenOption(DialogModelPtr start, std::int32_t realRowIndex) {
    const auto parent = CurrentLastData();
    // Failing before anything is changed lets the caller still add the paragraph as a plain row.
    if (!parent) return false;
    parent->BranchSwitch = true;
    using Type = EStoryDialogModel::ParagraghType;
    if (parent->Model->pType != Type::continuousBranch) parent->Model->pType = Type::haveBranches;
    BranchData& option = *parent->MakeNewBranch();
    start->pType = Type::branchStart;
    option.RowIndexInTheTable = start->RowIndexInTheTable;
    option.RealRowIndex = realRowIndex;
    option.Model = std::move(start);
    return true;
}

void BranchData::CloseInnermostOption() {
    // The end row must already be inside the option: on an option without rows GetPreviousBranch
    // gives null and the switch would stay on.
    if (BranchData* above = GetPreviousBranch()) above->CurrentLastData()->BranchSwitch = false;
}

}  // namespace EStory

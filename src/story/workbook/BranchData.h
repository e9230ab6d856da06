#pragma once
// The branch tree of a story workbook: rows of paragraphs, options (branches) opened under a
// row, and rows inside each option. The root is a branch with no row of its own. Rows and
// branches are held by shared pointer so that navigation can hand them out; paragraphs are
// shared with the section they are flattened into. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "story/data/EStoryDialogModel.h"

namespace EStory {

class BranchData;

// What every row of the tree carries: its worksheet row, its running number among the rows
// read and its paragraph.
class ExcelDataBase {
public:
    std::int32_t RowIndexInTheTable = -1;
    std::int32_t RealRowIndex = -1;
    DialogModelPtr Model;
};

// One row, with the options opened under it. `BranchSwitch` is on while its last option is open.
class ExcelData : public ExcelDataBase {
public:
    std::vector<std::shared_ptr<BranchData>> AllBranches;
    bool BranchSwitch = false;

    // The last option; none without options.
    std::shared_ptr<BranchData> LastBranch() const;
    std::shared_ptr<BranchData> MakeNewBranch();
};

// One option: its own row (the branch-start paragraph) and the rows inside it.
class BranchData : public ExcelDataBase {
public:
    std::vector<std::shared_ptr<ExcelData>> subBranchDatas;

    // The last row; none without rows.
    std::shared_ptr<ExcelData> CurrentLastData() const;
    // The innermost open option below this branch: down through every last row whose switch is on.
    BranchData* GetCurrentBranch();
    // The branch just above the innermost open option; none when no option is open, and none as
    // soon as the descent reaches a branch without rows.
    BranchData* GetPreviousBranch(BranchData* previousBranch = nullptr);
    // Appends the tree's paragraphs in reading order, each option after the row it opens under,
    // and links them: a row to the next one or to its options' starts, an option's start to its
    // first row, and each option's last content paragraph back to the row after the option block
    // (-1 after the branch's last row).
    void ConvertToDialogModels_Linear(std::vector<DialogModelPtr>& allModels) const;

    // Appends a row of that paragraph, taking the paragraph's worksheet row.
    ExcelData& AddRow(DialogModelPtr model, std::int32_t realRowIndex);
    // Opens an option under the last row (its switch on, its paragraph marked as having branches
    // unless it continues a branch) whose own row is `start`; false when there is no last row.
    bool OpenOption(DialogModelPtr start, std::int32_t realRowIndex);
    // Closes the innermost open option below this root; nothing when none is open.
    void CloseInnermostOption();
};

}  // namespace EStory

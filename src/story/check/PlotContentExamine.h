#pragma once
// Checks a finished story section before it is published: character positions, animation
// events (targets and clip names), sensitive words in text and speaker, and paragraph ids.
// Every check examines every paragraph of the list, the last and a lone one included. Each
// finding carries a caption for a dialog and a detail line ending in the paragraph's editor row
// and workbook row. Clip names come from EStoryEditorSetting::Ins, words from FilterWordMgr.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "story/data/DialogPage.h"

namespace EStory {

class PlotContentExamine {
public:
    struct PlotIllegal {
        std::string Caption;
        std::string DebugStr;
    };
    using Models = std::vector<DialogModelPtr>;

    static std::vector<PlotIllegal> CheckDialogAnimation(const Models& allModels);
    static std::vector<PlotIllegal> CheckDialogAnimation(const EStoryDialogModel& model, int modelIndex);
    static std::vector<PlotIllegal> CheckDialogStrs(const Models& allModels);
    static std::optional<PlotIllegal> CheckDialogStr(const EStoryDialogModel& model, int modelIndex);
    // At most one finding: the first negative or repeated id.
    static std::optional<PlotIllegal> CheckUniqueID(const DialogPage& section);
    static std::optional<PlotIllegal> CheckUniqueID(const Models& allModels);

    // "(在编辑器的" + (index + 1) + "行)，" for a non-negative index, then "(在表格的" + row + "行)。".
    static std::string LocationSuffix(int modelIndex, int row);
};

}  // namespace EStory

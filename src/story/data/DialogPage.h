#pragma once
// One story section: its id, its authoring time stamp and its paragraphs in play order (a
// paragraph's index is its key). Held by shared pointer by the section cache. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "story/data/EStoryDialogModel.h"

namespace engine {
class GameObject;
}

namespace EStory {

class BranchData;

class DialogPage {
public:
    Text TimeStamp = std::string("2023_3_14");
    std::int32_t SeqID = 1011;
    List<DialogModelPtr> AllDialogModels = std::vector<DialogModelPtr>();

    // The paragraph at `key`; none, with a logged error, for an absent list or a key out of range.
    DialogModelPtr GetModel(int key) const;
    DialogModelPtr GetNextDialogModel(int currentModelKey) const;
    // The next index in decimal, "" past the end.
    std::string GetNextDialogModelID(int currentModelKey) const;
    // The index of that very paragraph, -1 when it is not in the section.
    int GetModelKey(const EStoryDialogModel* model) const;
    DialogModelPtr GetModelWithUniqueId(int uniqueId) const;
    // The smallest id from 1 upward that no paragraph uses.
    int GetNewUniqueID() const;
    // Walking down from `modelIndex` to 0, the first paragraph that has branches.
    DialogModelPtr GetCurrentBranchParentModel(int modelIndex) const;
    bool IsBranchFirstModel(int modelIndex, int uniqueID) const;
    // Every paragraph with the same non-negative id takes over `model`'s values. Returns -1.
    int Synchronize(const EStoryDialogModel& model);
    void Synchronize(std::vector<DialogModelPtr> models) { AllDialogModels = std::move(models); }

    // The workbook tools' branch structure. The tree of the paragraphs, driven by each one's
    // type; their links and workbook rows are cleared first. A paragraph of type none is left out.
    std::shared_ptr<BranchData> ConvertToBranchData();
    // The paragraphs rebuilt through the tree: in reading order, with fresh links.
    void RefreshBranchRelationship();
    // Each paragraph's workbook rows: the 1-based places of the later paragraphs its links name.
    void LoadBranchExcelRows();
    // A scene object "DialogPage" and the local date and time, holding the paragraph list.
    engine::GameObject* LoadInHierarchy() const;

private:
    bool InRange(int key) const { return key >= 0 && key < static_cast<int>(Items(AllDialogModels).size()); }
};

using DialogPagePtr = std::shared_ptr<DialogPage>;

}  // namespace EStory

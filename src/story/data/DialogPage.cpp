/*
 * Lookups over a section's paragraphs, which are addressed in two ways that must not be mixed: by
 * key, the position in the list, and by UniqueID, a number stored in the paragraph. Keys shift
 * when the list is reordered, while ids stay with their paragraph. Branch queries search backwards
 * by key for the parent and then compare its targets with ids.
 */
#include "story/data/DialogPage.h"

#include <algorithm>
#include <set>

#include "engine/runtime/Debug.h"

namespace EStory {

DialogModelPtr DialogPage::GetModel(int key) const {
    if (!AllDialogModels) {
        engine::Debug::LogError("AllDialogModels is null");
        return nullptr;
    }
    if (!InRange(key)) {
        engine::Debug::LogError(std::string("Invalid key: ")
                                    .append(std::to_string(key))
                                    .append(". Index must be between 0 and ")
                                    .append(std::to_string(static_cast<int>(AllDialogModels->size()) - 1)));
        return nullptr;
    }
    return (*AllDialogModels)[key];
}

DialogModelPtr DialogPage::GetNextDialogModel(int currentModelKey) const {
    // Key -1 yields the first paragraph; the last key yields none, without the error that GetModel
    // would log.
    return InRange(currentModelKey + 1) ? (*AllDialogModels)[currentModelKey + 1] : nullptr;
}

std::string DialogPage::GetNextDialogModelID(int currentModelKey) const {
    // The text is a key, not the UniqueID of the next paragraph.
    return InRange(currentModelKey + 1) ? std::to_string(currentModelKey + 1) : std::string();
}

int DialogPage::GetModelKey(const EStoryDialogModel* model) const {
    const auto& models = Items(AllDialogModels);
    const auto found = std::find_if(models.begin(), models.end(), [model](const DialogModelPtr& m) { return m.get() == model; });
    return found == models.end() ? -1 : static_cast<int>(found - models.begin());
}

DialogModelPtr DialogPage::GetModelWithUniqueId(int uniqueId) const {
    for (const DialogModelPtr& model : Items(AllDialogModels)) {
        if (model->UniqueID == uniqueId) return model;
    }
    return nullptr;
}

int DialogPage::GetNewUniqueID() const {
    std::set<int> used;
    for (const DialogModelPtr& model : Items(AllDialogModels)) used.insert(model->UniqueID);
    // Ids 1, 2 and 4 give 3. Negative ids in the set do no harm because the search starts at 1.
    int id = 1;
    while (used.contains(id)) ++id;
    return id;
}

DialogModelPtr DialogPage::GetCurrentBranchParentModel(int modelIndex) const {
    const auto& models = Items(AllDialogModels);
    // The paragraph at modelIndex itself counts as a candidate. An index past the end is clamped
    // to the last paragraph, and the cast to int before subtracting makes an empty list start at
    // -1, so the loop does not run.
    for (int i = std::min(modelIndex, static_cast<int>(models.size()) - 1); i >= 0; --i) {
        if (models[i]->pType == EStoryDialogModel::ParagraghType::haveBranches) return models[i];
    }
    return nullptr;
}

bool DialogPage::IsBranchFirstModel(int modelIndex, int uniqueID) const {
    const DialogModelPtr parent = GetCurrentBranchParentModel(modelIndex);
    if (!parent) return false;
    const auto& targets = Items(parent->BranchTargetIds);
    return std::find(targets.begin(), targets.end(), uniqueID) != targets.end();
}

int DialogPage::Synchronize(const EStoryDialogModel& model) {
    // A negative id means none was assigned; matching on it would overwrite unrelated paragraphs
    // that also have none.
    if (model.UniqueID < 0) return -1;
    for (const DialogModelPtr& paragraph : Items(AllDialogModels)) {
        // The source may itself be in this section, so it is skipped by address.
        if (paragraph->UniqueID == model.UniqueID && paragraph.get() != &model) paragraph->Synchronize(model);
    }
    return -1;
}

}  // namespace EStory

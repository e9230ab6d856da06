// A section's paragraphs as a branch tree, and the links and rows the workbook tools derive.
#include <ctime>

#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "story/data/DialogPage.h"
#include "story/workbook/BranchData.h"
#include "story/workbook/BranchDataCtr.h"

namespace EStory {
namespace {

// The local date and time in the invariant general form, "12/29/2026 06:49:00".
std::string LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns the length written, or 0 when the text does not fit, which gives an empty
    // string rather than an unset buffer.
    return {text, std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local)};
}

}  // namespace

std::shared_ptr<BranchData> DialogPage::ConvertToBranchData() {
    using Type = EStoryDialogModel::ParagraghType;
    auto root = std::make_shared<BranchData>();
    // Flattening appends to the target lists, so old links have to go first. Called alone, this
    // leaves the section's paragraphs without links; RefreshBranchRelationship is what builds them
    // again.
    for (const DialogModelPtr& model : Items(AllDialogModels)) {
        model->BranchTargetIds = std::vector<std::int32_t>();
        model->GetBranchExcelRows().clear();
    }
    std::int32_t counter = -1;
    for (const DialogModelPtr& model : Items(AllDialogModels)) {
        BranchData& current = *root->GetCurrentBranch();
        switch (model->pType) {
            // These paragraphs get no row and no number, so they are also absent from the list
            // that RefreshBranchRelationship stores.
            case Type::none:
                break;
            case Type::branchStart:
                // With no row to open under, the paragraph stays a row of its own rather than
                // drop out of the section.
                if (!current.OpenOption(model, counter + 1)) current.AddRow(model, counter + 1);
                ++counter;
                break;
            case Type::branchEnd:
                // The end row goes in while its option is still the current branch; closing first
                // would leave the option without it.
                current.AddRow(model, ++counter);
                root->CloseInnermostOption();
                break;
            default:
                current.AddRow(model, ++counter);
                break;
        }
    }
    return root;
}

void DialogPage::RefreshBranchRelationship() {
    std::vector<DialogModelPtr> models;
    ConvertToBranchData()->ConvertToDialogModels_Linear(models);
    AllDialogModels = std::move(models);
}

// Reads BranchTargetIds, so it belongs after RefreshBranchRelationship, which empties these rows.
// A row is the target's place in the list counted from 1: a target found at index 4 gives 5. Only
// later paragraphs are searched, so a target that lies earlier gives no row.
void DialogPage::LoadBranchExcelRows() {
    const auto& models = Items(AllDialogModels);
    for (std::size_t i = 0; i < models.size(); ++i) {
        std::vector<std::int32_t>& rows = models[i]->GetBranchExcelRows();
        rows.clear();
        for (const std::int32_t target : Items(models[i]->BranchTargetIds)) {
            for (std::size_t later = i + 1; later < models.size(); ++later) {
                if (models[later]->UniqueID == target) rows.push_back(static_cast<std::int32_t>(later + 1));
            }
        }
    }
}

engine::GameObject* DialogPage::LoadInHierarchy() const {
    engine::GameObject* holder = engine::GameObject::Create(std::string("DialogPage").append(LocalNow()));
    // The holder gets its own list of the same paragraph objects, so a change made to a paragraph
    // through it shows in the section too.
    holder->AddComponent<BranchDataCtr>()->AllDialogModels = Items(AllDialogModels);
    return holder;
}

}  // namespace EStory

// The section holder's editing operation, for the authoring tools.
#include "engine/runtime/Debug.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/player/DialogTaskPageCtr.h"

namespace EStory {

// Appends a paragraph to the section and returns the same shared object, so the caller's later
// edits show up in the section. Null when there is no section.
DialogModelPtr DialogTaskPageCtr::AddEmptyDialogModel() {
    const DialogPagePtr page = DataSO_CDialogPage();
    if (!page) {
        engine::Debug::LogError("DialogTaskPageCtr: no section to add a paragraph to");
        return nullptr;
    }
    auto model = std::make_shared<EStoryDialogModel>();
    // Settings are optional here; without them the paragraph keeps its constructed values.
    if (const EStoryDataSettingSO* settings = EStoryEditorSetting::Settings()) settings->MakeDefaultValue(*model);
    if (!page->AllDialogModels) page->AllDialogModels.emplace();
    page->AllDialogModels->push_back(model);
    return model;
}

}  // namespace EStory

/*
 * Scans two folders under the data path and makes a coloured cell for each model folder found.
 * LoadFileModel drops the old cells first, so repeated loads do not pile up duplicates. Start
 * looks up the parent node that AddCell passes on for new cells.
 */
#include "tools/skilleditor/SkillEditorSelHeroUI.h"

#include <filesystem>
#include <system_error>

#include "engine/runtime/Application.h"
#include "tools/skilleditor/CellLoad.h"
#include "tools/skilleditor/CellParts.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/ClickHandlers.h"

namespace SkillEditor {

void SkillEditorSelHeroUI::Start() {
    const auto nodes = ChildComponentUtil::GetChildren(&transform());
    if (const auto content = nodes.find("Content"); content != nodes.end()) mTontentParent = content->second;
}

void SkillEditorSelHeroUI::LoadFileModel() {
    ClearAllCell();
    const std::string data = engine::Application::dataPath();
    AddFolderModels(data + "/arts/character/role", {0, 0, 1, 1});
    AddFolderModels(data + "/arts/character/monster", {1, 0.92156863f, 0.015686275f, 1});
}

void SkillEditorSelHeroUI::AddFolderModels(const std::string& folder, const engine::Color& color) {
    // With an error code passed in, a folder that cannot be opened gives an end iterator, so the
    // loop adds nothing instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_directory(error)) continue;
        const std::string name = entry.path().stem().string();
        // A folder counts as a model only if it holds a prefab of its own name:
        // "role/1001/1001.prefab" gives the cell "1001".
        if (!std::filesystem::is_regular_file(entry.path() / (name + ".prefab"), error)) continue;
        if (SkillEditorSelHeroCell* cell = AddCell(name)) cell->NormalColor(color);
    }
}

SkillEditorSelHeroCell* SkillEditorSelHeroUI::AddCell(const std::string& modelId) {
    auto* cell = LoadCell<SkillEditorSelHeroCell>(kCellTemplate, mTontentParent.get());
    if (cell == nullptr) return nullptr;
    cell->SetTxt(modelId);
    // The cell gets the callback held at this moment; a later SetUseCall on the panel does not
    // reach cells already made.
    cell->SetUseCall(mStatusCall);
    mCells.emplace_back(cell);
    return cell;
}

void SkillEditorSelHeroUI::ClearAllCell() { DestroyCells(mCells); }

bool SkillEditorSelHeroUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorSelHeroUI;
    return RunClickHandler<P>(*this, method, {{"LoadFileModel", &P::LoadFileModel}, {"ClearAllCell", &P::ClearAllCell}});
}

}  // namespace SkillEditor

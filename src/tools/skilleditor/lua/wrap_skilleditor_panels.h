#pragma once

namespace SkillEditor {

// Registers the panels, cells and form widgets; called by RegisterSkillEditorLua.
void RegisterSkillEditorPanelsLua();

}  // namespace SkillEditor

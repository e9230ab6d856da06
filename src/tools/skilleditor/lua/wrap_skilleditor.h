#pragma once

namespace SkillEditor {

// Registers the skill editor's bridge, records, option lists and components under their own
// names in namespace SkillEditor, every public member. Safe to call more than once.
void RegisterSkillEditorLua();

}  // namespace SkillEditor

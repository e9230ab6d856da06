#pragma once
// The title bar: the shown skill id with add, rename, remove and save. It runs in a display mode
// or edits an id in the add or rename mode; finishing checks the id with the bridge, logs a
// refusal and shows the id that stands. Renaming with no id shown is adding. Widgets are held
// weakly. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/skilleditor/STInput.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorMainUI;

class SkillEditorRootBGUI : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorRootBGUI>& Fields();

    enum class EditType { NONE = 1, RENAME = 2, ADDSKILL = 3 };

    void SetMainUI(SkillEditorMainUI* mainUI);
    void SetTitle(const std::string& title);
    void OpenAddTimeBtn(bool beOpen);
    // 0 or less starts the add mode; otherwise shows the id and sets up the main panel with it.
    void SetId(std::int32_t skillId);
    void AddSkillClick();
    void RenameClick();
    void FinishClick();
    void AddTimeClick() {}
    void RemoveClick();
    void SaveClick();

    EditType editType() const { return mIsEditType; }

    engine::Weak<STInput> mInputId;
    engine::Weak<engine::Text> mTxtTitle;
    engine::Weak<engine::Text> mTxtIdTitle;
    engine::Weak<engine::GameObject> mIdTextObj;
    engine::Weak<engine::Button> mBtnAddSkill;
    engine::Weak<engine::Button> mBtnFinish;
    engine::Weak<engine::Text> mTxtFinish;
    engine::Weak<engine::GameObject> mRightBtnGroup;
    engine::Weak<engine::Button> mBtnAddTime;

    // The handlers a template's button may name: AddSkillClick, RenameClick, FinishClick, AddTimeClick, RemoveClick, SaveClick.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    void DisplayMode();
    void ShowId(std::int32_t skillId);

    engine::Weak<SkillEditorMainUI> mMainUI;
    EditType mIsEditType = EditType::NONE;
};

}  // namespace SkillEditor

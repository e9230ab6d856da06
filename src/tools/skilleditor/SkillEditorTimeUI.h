#pragma once
// The time-series panel: the cells of the selected skill's entries under its "Content" node. It
// makes no cells itself (AddFunctCell does nothing); a cell's report removes the cell and its
// entry from the skill. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "tools/skilleditor/SkillEditorContentUI.h"
#include "tools/skilleditor/SkillEditorFunctCell.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorTimeUI : public SkillEditorContentUI, public engine::MessageReceiver {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorTimeUI>& Fields();

    enum class ShowType { ALL = 1, AUDIO = 2, EFT = 3, TARGET = 4, HIT = 5 };

    // Runs once: makes the cell list, takes the descendant "Content" as the cell parent.
    void InitUI();
    // Every report is a removal; the status is not examined.
    void CellStatusCall(int status, SkillEditorFunctCell* cell);
    void ClearAllCells();
    void ReLoadCell();
    void ShowAllCell() { ShowOnly(ShowType::ALL); }
    void ShowAudioCell() { ShowOnly(ShowType::AUDIO); }
    void ShowEftCell() { ShowOnly(ShowType::EFT); }
    void ShowTargetCell() { ShowOnly(ShowType::TARGET); }
    void ShowHitCell() { ShowOnly(ShowType::HIT); }
    void AddFunctCell(const std::shared_ptr<TimeBase>&) {}

    void SetupSkillId(std::int32_t skillId) override;
    void SaveSkillId() override;
    void RemoveSkillId() override { ClearAllCells(); }

    ShowType showType() const { return mShowType; }
    // The cells the panel holds; a cell placed by hand joins through here.
    std::vector<engine::Weak<SkillEditorFunctCell>>& Cells() { return mCells; }
    engine::Transform* ContentParent() const { return mContentParent.get(); }

    void Start() override { InitUI(); }

    engine::Weak<engine::Button> mBtnSave;
    engine::Weak<engine::Button> mBtnAdd;

    // The handlers a template's button may name: InitUI, ClearAllCells, ReLoadCell, ShowAllCell, ShowAudioCell, ShowEftCell, ShowTargetCell, ShowHitCell, SaveSkillId, RemoveSkillId.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    void ShowOnly(ShowType type);

    engine::Weak<engine::Transform> mContentParent;
    std::vector<engine::Weak<SkillEditorFunctCell>> mCells;
    bool mInitDone = false;
    ShowType mShowType = ShowType::ALL;
};

}  // namespace SkillEditor

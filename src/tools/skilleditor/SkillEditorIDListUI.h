#pragma once
// The id lists: group cells keyed by kind and id, item cells keyed by id alone, each loaded from
// the id-cell template under "GroupContent" or "ItemContent"; a second cell of the same key is
// refused. The item scroll view can be parked under another node and brought back. Main thread
// only.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "tools/skilleditor/SkillEditorIDCell.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorMainUI;

class SkillEditorIDListUI : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorIDListUI>& Fields();

    using ClickCall = SkillEditorIDCell::UseCall;
    static constexpr const char* kCellTemplate = "arts/prefabs/tools/SkillEditorIDCell.prefab";

    void Setup();
    // nullptr when a group cell of that kind and id exists or the cell does not load.
    SkillEditorIDCell* AddGroup(const std::string& title, int type, int optId, const std::string& modelId);
    void AddItem(const std::string& title, int idVal, const std::string& modelId);
    void ClearGroup();
    void ClearItem();
    void SetStopbyTrans(engine::Transform* trans) { mStopByTrans = trans; }
    void ItemContentToStopBy();
    void ItemContentBack();
    void SetGroupClickCall(ClickCall call) { mGroupClickCall = std::move(call); }
    void SetItemClickCall(ClickCall call) { mItemClickCall = std::move(call); }
    void SetMainUI(SkillEditorMainUI* mainUI);
    void RefreshBtnClick();

    const std::vector<engine::Weak<SkillEditorIDCell>>& GroupCells() const { return mGroupCells; }
    const std::vector<engine::Weak<SkillEditorIDCell>>& ItemCells() const { return mItemCells; }

    void Awake() override;

    // The handlers a template's button may name: Setup, ClearGroup, ClearItem, ItemContentToStopBy, ItemContentBack, RefreshBtnClick.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    SkillEditorIDCell* AddCell(std::vector<engine::Weak<SkillEditorIDCell>>& cells, engine::Transform* parent,
                               const ClickCall& call, const std::string& title, int type, int id,
                               const std::string& modelId);

    engine::Weak<engine::Transform> mGroupContentParent;
    engine::Weak<engine::Transform> mItemContentParent;
    std::vector<engine::Weak<SkillEditorIDCell>> mGroupCells;
    std::vector<engine::Weak<SkillEditorIDCell>> mItemCells;
    engine::Weak<SkillEditorMainUI> mMainUI;
    ClickCall mGroupClickCall;
    ClickCall mItemClickCall;
    engine::Weak<engine::Transform> mItemScrollView;
    engine::Weak<engine::Transform> mStopByTrans;
};

}  // namespace SkillEditor

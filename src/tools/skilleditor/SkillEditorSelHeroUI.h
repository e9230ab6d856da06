#pragma once
// The model selection panel: one cell per model found in the data folder's role (blue) and
// monster (yellow) folders, under its "Content" node; each cell gets the panel's callback. A
// model whose cell does not load is skipped. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "tools/skilleditor/SkillEditorContentUI.h"
#include "tools/skilleditor/SkillEditorSelHeroCell.h"

namespace SkillEditor {

class SkillEditorSelHeroUI : public SkillEditorContentUI, public engine::MessageReceiver {
public:
    enum class SelToggle { HERO = 1, ENEMY = 2, COMPANION = 3 };
    using StatusCall = std::function<void(const std::string&)>;

    static constexpr const char* kCellTemplate = "arts/prefabs/tools/SkillEditorSelHeroCell.prefab";

    void SetUseCall(StatusCall call) { mStatusCall = std::move(call); }
    void LoadFileModel();
    SkillEditorSelHeroCell* AddCell(const std::string& modelId);
    void ClearAllCell();

    const std::vector<engine::Weak<SkillEditorSelHeroCell>>& Cells() const { return mCells; }

    void Start() override;

    // The handlers a template's button may name: LoadFileModel, ClearAllCell.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    void AddFolderModels(const std::string& folder, const engine::Color& color);

    engine::Weak<engine::Transform> mTontentParent;
    std::vector<engine::Weak<SkillEditorSelHeroCell>> mCells;
    StatusCall mStatusCall;
};

}  // namespace SkillEditor

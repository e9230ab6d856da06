#pragma once
// One cell of the id lists: a kind and an id, an id text and a name text (its child "NameText"),
// and a background whose colours always have alpha 0.4; a click reports kind and id. Main
// thread only.
#include <functional>
#include <string>

#include "tools/skilleditor/SkillEditorListCell.h"

namespace SkillEditor {

class SkillEditorIDCell : public SkillEditorListCell {
public:
    using UseCall = std::function<void(int, int)>;

    int CellType = 0;
    int CellId = -1;

    void SetID(int type, int idVal, const std::string& modelId);
    void SetTitle(const std::string& title);
    void UseBtnClick() override;
    void SetUseCall(UseCall call) { mStatusCall = std::move(call); }
    // Keeps red, green and blue; the alpha is 0.4.
    void NormalColor(const engine::Color& c) override;

    engine::Text* NameText() const { return mTxtName.get(); }

    void Awake() override;

private:
    engine::Weak<engine::Text> mTxtName;
    UseCall mStatusCall;
};

}  // namespace SkillEditor

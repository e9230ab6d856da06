/*
 * Adds a kind, an id and a name text to the shared list cell and passes both numbers to the
 * callback when the cell is clicked.
 */
#include "tools/skilleditor/SkillEditorIDCell.h"

#include "tools/skilleditor/CellParts.h"

namespace SkillEditor {
namespace {

constexpr float kAlpha = 0.4f;

}  // namespace

void SkillEditorIDCell::Awake() {
    SkillEditorListCell::Awake();
    mTxtName = ChildText(transform(), "NameText");
    // Marks the cell as holding no id until SetID is called.
    CellId = -1;
}

void SkillEditorIDCell::SetID(int type, int idVal, const std::string& modelId) {
    CellType = type;
    CellId = idVal;
    ShowId(modelId);
}

void SkillEditorIDCell::SetTitle(const std::string& title) {
    if (engine::Text* text = mTxtName.get()) text->SetText(title);
}

void SkillEditorIDCell::UseBtnClick() {
    if (mStatusCall) mStatusCall(CellType, CellId);
}

// The caller's alpha is dropped: SingleColor passes 1 and the background gets 0.4.
void SkillEditorIDCell::NormalColor(const engine::Color& c) {
    if (engine::Image* image = mImg.get()) image->SetColor({c.r, c.g, c.b, kAlpha});
}

}  // namespace SkillEditor

#include "tools/skilleditor/SkillEditorIDCell.h"

#include "tools/skilleditor/CellParts.h"

namespace SkillEditor {
namespace {

constexpr float kAlpha = 0.4f;

}  // namespace

void SkillEditorIDCell::Awake() {
    mRootRtrans = gameObject()->GetComponent<engine::RectTransform>();
    mTxtId = ChildText(transform(), "IDText");
    mTxtName = ChildText(transform(), "NameText");
    mImg = gameObject()->GetComponent<engine::Image>();
    OnOwnClick(this, &SkillEditorIDCell::UseBtnClick);
    CellId = -1;
}

void SkillEditorIDCell::SetID(int type, int idVal, const std::string& modelId) {
    CellType = type;
    CellId = idVal;
    if (engine::Text* text = mTxtId.get()) text->SetText(modelId);
}

void SkillEditorIDCell::SetTitle(const std::string& title) {
    if (engine::Text* text = mTxtName.get()) text->SetText(title);
}

void SkillEditorIDCell::UseBtnClick() {
    if (mStatusCall) mStatusCall(CellType, CellId);
}

void SkillEditorIDCell::SingleColor() { NormalColor(kSingleColor); }

void SkillEditorIDCell::DoubleColor() { NormalColor(kDoubleColor); }

void SkillEditorIDCell::NormalColor(const engine::Color& c) {
    if (engine::Image* image = mImg.get()) image->SetColor({c.r, c.g, c.b, kAlpha});
}

}  // namespace SkillEditor

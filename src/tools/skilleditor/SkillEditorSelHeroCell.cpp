#include "tools/skilleditor/SkillEditorSelHeroCell.h"

#include "tools/skilleditor/CellParts.h"

namespace SkillEditor {

void SkillEditorSelHeroCell::Awake() {
    mRootRtrans = gameObject()->GetComponent<engine::RectTransform>();
    mTxtId = ChildText(transform(), "IDText");
    mImg = gameObject()->GetComponent<engine::Image>();
    OnOwnClick(this, &SkillEditorSelHeroCell::UseBtnClick);
}

void SkillEditorSelHeroCell::SetTxt(const std::string& txt) {
    m_id = txt;
    if (engine::Text* text = mTxtId.get()) text->SetText(txt);
}

void SkillEditorSelHeroCell::UseBtnClick() {
    if (mStatusCall) mStatusCall(m_id);
}

void SkillEditorSelHeroCell::SingleColor() { NormalColor(kSingleColor); }

void SkillEditorSelHeroCell::DoubleColor() { NormalColor(kDoubleColor); }

void SkillEditorSelHeroCell::NormalColor(const engine::Color& c) {
    if (engine::Image* image = mImg.get()) image->SetColor(c);
}

}  // namespace SkillEditor

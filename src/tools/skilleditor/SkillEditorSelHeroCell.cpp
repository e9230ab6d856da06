/*
 * Keeps the shown model id and hands it to the stored callback on a click, if one is set.
 */
#include "tools/skilleditor/SkillEditorSelHeroCell.h"

namespace SkillEditor {

void SkillEditorSelHeroCell::SetTxt(const std::string& txt) {
    m_id = txt;
    ShowId(txt);
}

void SkillEditorSelHeroCell::UseBtnClick() {
    if (mStatusCall) mStatusCall(m_id);
}

void SkillEditorSelHeroCell::NormalColor(const engine::Color& c) {
    if (engine::Image* image = mImg.get()) image->SetColor(c);
}

}  // namespace SkillEditor

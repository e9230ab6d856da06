#pragma once
// One cell of the model list: a model id, shown in the id text, and a background that keeps the
// alpha of the colour given; a click reports the id. Main thread only.
#include <functional>
#include <string>

#include "tools/skilleditor/SkillEditorListCell.h"

namespace SkillEditor {

class SkillEditorSelHeroCell : public SkillEditorListCell {
public:
    using UseCall = std::function<void(const std::string&)>;

    std::string m_id;

    void SetTxt(const std::string& txt);
    void UseBtnClick() override;
    void SetUseCall(UseCall call) { mStatusCall = std::move(call); }
    void NormalColor(const engine::Color& c) override;

private:
    UseCall mStatusCall;
};

}  // namespace SkillEditor
